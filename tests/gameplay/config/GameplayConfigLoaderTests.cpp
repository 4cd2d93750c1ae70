// The gameplay configuration loader on the shipped assets and on broken fixtures: every fault is
// reported with its file and member, and nothing is left to fail inside a level.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "gameplay/config/ConfigReader.h"
#include "gameplay/config/GameplayConfigLoader.h"
#include "gameplay/enemies/strategies/BehaviorStrategyRegistry.h"
#include "gameplay/enemies/strategies/IBehaviorStrategy.h"
#include "gameplay/view/SpriteAnimatorConfig.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"
#include "platform/tilemap/TilemapGroup.h"
#include "platform/core/Json.h"

namespace App {
namespace {

namespace fs = std::filesystem;

// Strategy kinds are built elsewhere; for loading, a stand-in per kind reads the settings the
// kind takes. Registered only where the real kind is absent.
class StandInStrategy final : public IBehaviorStrategy {
public:
    std::shared_ptr<IBehaviorStrategy> CloneWith(Orvane::IServiceLocator&) const override {
        return std::make_shared<StandInStrategy>();
    }
    void Process(IMonster&, float) override {}
};

// The early return keeps a real strategy in place and also makes repeated calls harmless, since
// the registry outlasts a single test and SetUp runs before each one. The read function is
// captured by copy because the registration lives on after this call. It runs for the problems it
// leaves in the reader; the values it reads are thrown away.
void RegisterStandIn(const std::string& tag, std::function<void(const engine::Json&, ConfigReader&)> read) {
    if (BehaviorStrategyRegistry::IsRegistered(tag)) {
        return;
    }
    BehaviorStrategyRegistry::Register(tag, [read](const engine::Json& data, ConfigReader& reader) {
        read(data, reader);
        return std::make_shared<StandInStrategy>();
    });
}

void RegisterStandInStrategies() {
    auto intervals = [](const engine::Json& data, ConfigReader& reader) {
        // Only a place for the reader to write to. Both settings go into it in turn, and what
        // counts is whether the reader accepts them.
        float value = 0.0f;
        reader.RequiredNonNegative(data, "changeDirectionInterval", value);
        reader.RequiredNonNegative(data, "shootInterval", value);
    };
    RegisterStandIn("BounceStrategy", intervals);
    RegisterStandIn("RandomMoveStrategy", intervals);
    // Registered although it reads nothing, so that the tag itself is known and does not count as
    // an unknown strategy.
    RegisterStandIn("ChaseStrategy", [](const engine::Json&, ConfigReader&) {});
    RegisterStandIn("AttackStrategy", [](const engine::Json& data, ConfigReader& reader) {
        float value = 0.0f;
        reader.RequiredNonNegative(data, "attackInterval", value);
    });
    RegisterStandIn("SpawnStrategy", [](const engine::Json& data, ConfigReader& reader) {
        float value = 0.0f;
        reader.RequiredNonNegative(data, "spawnInterval", value);
        MonsterSkin skin = MonsterSkin::Grey;
        // The skin is passed on only if it could be read. Otherwise the default Grey would be
        // demanded after a failed read, and one fault could turn into two problems.
        if (reader.Required(data, "spawnSkin", skin)) {
            reader.NeedMonsterSkin("spawnSkin", skin);
        }
    });
    RegisterStandIn("CompositeStrategy", [](const engine::Json& data, ConfigReader& reader) {
        // A null result means there is no array to walk, and the items are skipped. Each item is
        // read with its own element path, which is how a fault deep inside gets a field such as
        // behaviorStrategy.items[1].spawnInterval.
        if (const engine::Json* items = reader.RequiredArray(data, "items")) {
            for (std::size_t i = 0; i < items->size(); ++i) {
                reader.ReadStrategy((*items)[i], reader.ElementPath("items", i));
            }
        }
    });
}

class GameplayConfigLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterStandInStrategies(); }

    // Uses the overload with an error code, so a folder that cannot be deleted does not throw out
    // of the teardown. The folder is empty for tests that never called Fixture.
    void TearDown() override {
        if (!_folder.empty()) {
            std::error_code error;
            fs::remove_all(_folder, error);
        }
    }

    // A copy of the base fixtures with the files of one broken case written over it.
    fs::path Fixture(const std::vector<std::string>& cases) {
        // The process id keeps test processes that run side by side apart, and the counter does
        // the same for calls within one process.
        static std::atomic<int> counter{0};
        _folder = fs::temp_directory_path() /
                  ("gameplay_config_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(_folder);
        const fs::path fixtures = fs::path(TANKS_SOURCE_DIR) / "tests" / "fixtures" / "gameplay";
        // Without overwrite_existing, copying a file over one that is already there is an error,
        // and laying a broken file over its base version depends on just that.
        fs::copy(fixtures / "base", _folder, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        for (const auto& name : cases) {
            fs::copy(fixtures / "broken" / name, _folder,
                     fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        }
        return _folder;
    }

    fs::path _folder;
};

// Puts each problem on its own line, so that a failed check shows what the loader found and not
// just a wrong count.
std::string Describe(const std::vector<ConfigProblem>& problems) {
    std::string text;
    for (const auto& problem : problems) {
        text += "\n  " + problem.ToString();
    }
    return text;
}

TEST_F(GameplayConfigLoaderTest, TheShippedAssetsLoadClean) {
    engine::ConsoleCapture console;
    GameplayConfigLoader loader{fs::path(TANKS_ASSET_DIR)};
    const auto& result = loader.Load();
    // An ASSERT and not an EXPECT, because the assets are dereferenced next and are null when
    // loading fails.
    ASSERT_TRUE(result.Ok()) << Describe(result.problems);
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 0u);

    const GameplayAssets& assets = *result.assets;
    ASSERT_FALSE(assets.StoryLevelConfigs().empty());
    const auto& level = *assets.StoryLevelConfigs().front();
    ASSERT_NE(level.TileMap(), nullptr);
    EXPECT_GT(level.TileMap()->LayerCount(), 0u);
    EXPECT_TRUE(IsMusic(level.Bgm()));
    EXPECT_GT(level.TotalMonster(), 0);
    // Every enemy kind has a configuration, and every hero skin a bullet.
    EXPECT_EQ(assets.MonsterConfigs().size(), MonsterSkinNames.size());
    EXPECT_EQ(assets.HeroBullets().size(), CharacterSkinNames.size());
    EXPECT_EQ(assets.ConfigManager()->BaseBoosters().Keys().size(), 2u);
    EXPECT_TRUE(assets.SoftBlockConfig()->IsDestroyable());
    EXPECT_FALSE(assets.HardBlockConfig()->IsDestroyable());
    // Assets nothing in the catalogue names are loaded and checked too.
    auto water = loader.Find<SpriteAnimatorConfig>("anim_water_365");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->Sprites().size(), 1u);
    EXPECT_EQ(loader.Find<SpriteAnimatorConfig>("tuning"), nullptr);
}

// The broken cases rest on this one: they expect a single problem, which holds only if the base
// files add none themselves.
TEST_F(GameplayConfigLoaderTest, TheBaseFixturesLoadClean) {
    GameplayConfigLoader loader(fs::path(TANKS_ASSET_DIR), Fixture({}));
    const auto& result = loader.Load();
    ASSERT_TRUE(result.Ok()) << Describe(result.problems);
    EXPECT_EQ(result.assets->StoryLevelConfigs().front()->TotalMonster(), 8);
}

// One row of the table below: the case to lay over the base files and the single problem it must
// cause. The file is a bare name, compared without its folder, and the field is the full path of
// the member, or empty when the fault concerns the whole file. The name also becomes the test
// name, so it has to be unique and made of letters, digits and underscores.
struct BrokenCase {
    const char* name;  // folder under tests/fixtures/gameplay/broken
    const char* file;
    const char* field;
    const char* message;  // a fragment of the message
};

// Joins the fixture with the parameter interface instead of using TestWithParam, so that the base
// fixture stays usable for the plain TEST_F tests.
class BrokenConfigTest : public GameplayConfigLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenConfigTest, IsReportedWithItsFileAndField) {
    const BrokenCase& c = GetParam();
    engine::ConsoleCapture console;
    GameplayConfigLoader loader(fs::path(TANKS_ASSET_DIR), Fixture({c.name}));
    const auto& result = loader.Load();
    EXPECT_FALSE(result.Ok());
    // Exactly one: a fault must not pull others after it, for example a field that could not be
    // read being complained about again by a later check.
    ASSERT_EQ(result.problems.size(), 1u) << Describe(result.problems);
    const ConfigProblem& problem = result.problems.front();
    EXPECT_EQ(fs::path(problem.file).filename().string(), c.file);
    EXPECT_EQ(problem.field, c.field);
    EXPECT_NE(problem.message.find(c.message), std::string::npos) << problem.message;
    // The same text must also reach the console log, for those who run the game and do not look at
    // the result object.
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, problem.ToString()));
    // Both ways of loading have to agree: the loader that returned problems above throws for them
    // here.
    EXPECT_THROW(loader.LoadOrThrow(), GameplayConfigError);
}

// Indices in the paths count from 0. In duplicate_enemy_entry the repeat is reported at
// monsters[2], the later entry, while the message points back to monsters[0]. For invalid_json the
// field is empty, since a file that cannot be parsed has no member to name. A new case needs a
// folder of the same name and must cause one problem only.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenConfigTest,
    ::testing::Values(
        BrokenCase{"missing_field", "enemy_grey.json", "health", "missing"},
        BrokenCase{"duplicate_enemy_entry", "level_01.json", "monsters[2].config", "again (first at monsters[0])"},
        BrokenCase{"zero_animation_duration", "anim_water.json", "duration", "above 0"},
        BrokenCase{"negative_count", "level_01.json", "monsters[0].count", "negative"},
        BrokenCase{"zero_bullet_amount", "bullet_ally.json", "amount", "above 0"},
        BrokenCase{"missing_asset", "enemy_grey.json", "bulletConfig", "missing asset \"bullet_gone\""},
        BrokenCase{"missing_tile_map", "level_01.json", "tileMap", "missing tile map \"levels/level_99.tmj\""},
        BrokenCase{"tile_map_outside", "level_01.json", "tileMap", "not a path inside the asset folder"},
        BrokenCase{"missing_sprite", "anim_water.json", "sprites[1]", "no sprite \"no_such_sprite\""},
        BrokenCase{"unknown_enum_value", "enemy_grey.json", "skin", "unknown value \"Purple\""},
        BrokenCase{"wrong_kind", "tuning.json", "initialHeart", "expected a whole number"},
        BrokenCase{"negative_limit", "tuning.json", "fireLimit", "negative"},
        BrokenCase{"percent_above_100", "tuning.json", "boosterDropRate", "above 100"},
        BrokenCase{"negative_gain", "tuning.json", "upgradeHpGains[2]", "negative"},
        BrokenCase{"unknown_strategy", "enemy_grey.json", "behaviorStrategy.type",
                   "unknown strategy \"DanceStrategy\""},
        BrokenCase{"nested_strategy_field", "enemy_wine.json", "behaviorStrategy.items[1].spawnInterval", "missing"},
        BrokenCase{"wrong_asset_kind", "level_01.json", "monsters[0].config",
                   "where a ScriptableMonsterConfig is expected"},
        BrokenCase{"level_skin_not_listed", "level_01.json", "monsters[1].config", "skin WineRed"},
        BrokenCase{"spawn_skin_not_listed", "enemy_wine.json", "behaviorStrategy.items[1].spawnSkin", "skin Red"},
        BrokenCase{"hero_skin_without_bullet", "gameplay.json", "heroBullets", "hero skin Barnaby"},
        BrokenCase{"duplicate_monster_skin", "gameplay.json", "monsterConfigs[2]",
                   "second configuration of the skin Grey"},
        BrokenCase{"bgm_is_sound", "level_01.json", "bgm", "not a music id"},
        BrokenCase{"no_story_level", "gameplay.json", "storyLevels", "at least one"},
        BrokenCase{"missing_type", "block_hard.json", "type", "missing"},
        BrokenCase{"invalid_json", "anim_water.json", "", "not valid JSON"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// The paths written into the level look as if they stay inside the asset folder, and only
// following the links shows that they do not. The check therefore has to work on the resolved
// path, not on the text.
TEST_F(GameplayConfigLoaderTest, ALinkThatLeadsOutOfTheAssetFolderIsRefused) {
    const fs::path config = Fixture({});
    // Beside the fixture folder, which the loader reads whole.
    const fs::path root = config.string() + "_assets";
    const fs::path outside = config.string() + "_outside";
    // Works on a copy of the assets, because links are about to be created in it and the real
    // folder must stay as it is.
    fs::copy(fs::path(TANKS_ASSET_DIR), root, fs::copy_options::recursive);
    fs::create_directories(outside);
    fs::copy_file(root / "levels" / "level_01.tmj", outside / "map.tmj");
    // Two ways out are prepared: a link to the map file itself, and a link to a folder with the
    // map reached through it.
    fs::create_symlink(outside / "map.tmj", root / "levels" / "linked.tmj");
    fs::create_directory_symlink(outside, root / "levels" / "linked");
    for (const char* map : {"levels/linked.tmj", "levels/linked/map.tmj"}) {
        SCOPED_TRACE(map);
        // The second pass reads the file already changed by the first, which does no harm as the
        // same member is replaced again.
        auto level = engine::Json::parse(std::ifstream(config / "level_01.json"));
        level["tileMap"] = map;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader reads the file.
        std::ofstream(config / "level_01.json") << level.dump();
        engine::ConsoleCapture console;
        GameplayConfigLoader loader(root, config);
        const auto& result = loader.Load();
        ASSERT_EQ(result.problems.size(), 1u) << Describe(result.problems);
        EXPECT_EQ(result.problems.front().field, "tileMap");
        EXPECT_NE(result.problems.front().message.find("not a path inside the asset folder"), std::string::npos)
            << result.problems.front().message;
    }
    // A link that stays inside is followed.
    fs::create_symlink(root / "levels" / "level_02.tmj", root / "levels" / "inside.tmj");
    auto level = engine::Json::parse(std::ifstream(config / "level_01.json"));
    // The level file still names the last refused map, so it has to be pointed at the inner link
    // before loading again.
    level["tileMap"] = "levels/inside.tmj";
    std::ofstream(config / "level_01.json") << level.dump();
    engine::ConsoleCapture console;
    GameplayConfigLoader loader(root, config);
    EXPECT_TRUE(loader.Load().Ok()) << Describe(loader.Load().problems);
    // Both folders lie beside the fixture folder, so TearDown, which deletes only that one, would
    // leave them behind.
    fs::remove_all(root);
    fs::remove_all(outside);
}

TEST_F(GameplayConfigLoaderTest, EveryProblemIsReportedInOneLoad) {
    engine::ConsoleCapture console;
    // The three cases change different files, enemy_grey.json, tuning.json and anim_water.json, so
    // none hides another and all three faults are present at once.
    GameplayConfigLoader loader(fs::path(TANKS_ASSET_DIR),
                                Fixture({"missing_field", "negative_limit", "zero_animation_duration"}));
    // Caught by hand and not with EXPECT_THROW, because the problem list and the text of the error
    // are examined. The text has to give each problem as file, field and message.
    try {
        (void)loader.LoadOrThrow();
        FAIL() << "the broken configuration loaded";
    } catch (const GameplayConfigError& error) {
        EXPECT_EQ(error.Problems().size(), 3u) << error.what();
        const std::string text = error.what();
        EXPECT_NE(text.find("enemy_grey.json: health: missing"), std::string::npos) << text;
        EXPECT_NE(text.find("tuning.json: fireLimit:"), std::string::npos) << text;
        EXPECT_NE(text.find("anim_water.json: duration:"), std::string::npos) << text;
    }
}

TEST_F(GameplayConfigLoaderTest, AMissingFolderOrCatalogueIsAProblemNotACrash) {
    engine::ConsoleCapture console;
    // Relies on a folder of this name not existing in the temporary directory.
    GameplayConfigLoader missing(fs::path(TANKS_ASSET_DIR), fs::temp_directory_path() / "no_such_gameplay_folder");
    EXPECT_FALSE(missing.Load().Ok());
    // One problem for the whole folder, not one for each file that could not be found in it.
    EXPECT_EQ(missing.Load().problems.size(), 1u);

    const fs::path folder = Fixture({});
    // The other files stay valid, so the one problem reported must be about the catalogue itself.
    fs::remove(folder / "gameplay.json");
    GameplayConfigLoader noCatalog(fs::path(TANKS_ASSET_DIR), folder);
    const auto& result = noCatalog.Load();
    ASSERT_EQ(result.problems.size(), 1u) << Describe(result.problems);
    EXPECT_EQ(fs::path(result.problems.front().file).filename(), "gameplay.json");
    // With a problem present there are no assets at all, not a half-filled set that a level could
    // start with.
    EXPECT_EQ(result.assets, nullptr);
}

}  // namespace
}  // namespace App
