/*
 * Covers the path from text and assets to a level in play: key scripts are parsed and applied to
 * the process-wide keyboard, a runner starts, ends and repeats levels, and map checks say why a
 * level cannot be played. The runner tests move game time with fixed 1/60 second steps, call into
 * the hosted level directly to force an outcome, then read the lines the runner reported in order.
 * The map checks need no frames: they take a level configuration and return a list of problems,
 * empty for a playable one. The same problem texts turn up in the runner's refusal of a broken
 * map.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/services/ServiceLocator.h"
#include "game/GameBoot.h"
#include "game/InputScript.h"
#include "game/LevelCheck.h"
#include "game/support/LevelRunner.h"
#include "gameplay/config/GameplayConfigLoader.h"
#include "gameplay/config/LevelConfig.h"
#include "gameplay/enemies/Monster.h"
#include "gameplay/enemies/strategies/BehaviorStrategies.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/level/IStateManager.h"
#include "gameplay/level/LevelView.h"
#include "gameplay/templates/LevelTemplates.h"
#include "gameplay/world/TileType.h"
#include "kit/entity/IEntityManager.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"
#include "platform/input/Keyboard.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tilemap/TileCodec.h"
#include "platform/tilemap/TilemapGroup.h"
#include "support/ProcessState.h"

namespace {

using namespace App;

using InputScriptFile = testsupport::ProcessTest;

// The first script has five lines but gives three steps, as the comment and the blank line do not
// count. W at 0.5 is written after Space at 1.5, so file order is not time order; at 0.4 neither
// is due yet.
TEST_F(InputScriptFile, StepsRunInTimeOrderAndFaultsNameTheirLine) {
    std::string error;
    auto script = InputScript::Parse("# warm up\n1.5 space down\n0.5 W down\n\n2 space up\n", "play.txt", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->Steps().size(), 3u);
    script->Apply(0.4f);
    EXPECT_FALSE(engine::Keyboard::IsHeld(engine::Key::W));
    script->Apply(1.5f);
    EXPECT_TRUE(engine::Keyboard::IsHeld(engine::Key::W));
    EXPECT_TRUE(engine::Keyboard::IsHeld(engine::Key::Space));
    script->Apply(5.0f);
    EXPECT_FALSE(engine::Keyboard::IsHeld(engine::Key::Space));
    EXPECT_TRUE(script->Finished());

    const struct {
        const char* text;
        const char* message;
    } faults[] = {
        {"1 jump down\n", "play.txt:1: unknown key 'jump'"},
        {"\nx w down\n", "play.txt:2: the time 'x' is not a number"},
        {"-1 w down\n", "play.txt:1: the time must be 0 or more"},
        {"1 w sideways\n", "play.txt:1: expected down or up, not 'sideways'"},
        {"1 w\n", "play.txt:1: expected '<seconds> <key> down|up'"},
        {"1 w down now\n", "play.txt:1: unexpected 'now'"},
    };
    // The same error string serves every case, so the exact comparison also shows that a failed
    // parse replaces the old text and does not append to it.
    for (const auto& fault : faults) {
        EXPECT_FALSE(InputScript::Parse(fault.text, "play.txt", &error));
        EXPECT_EQ(error, fault.message);
    }
    EXPECT_FALSE(InputScript::Load("/nonexistent/play.txt", &error));

    // Actions take any case, like the keys; a word is echoed short and escaped.
    ASSERT_TRUE(InputScript::Parse("1 W DOWN\n2 w Up\n", "play.txt", &error)) << error;
    // A ten-million-letter key must still give a message under 100 bytes that keeps its file, line
    // and opening letters, so a broken script cannot flood the output.
    EXPECT_FALSE(InputScript::Parse("1 " + std::string(10'000'000, 'k') + "\x01 down\n", "play.txt", &error));
    EXPECT_LT(error.size(), 100u) << error.substr(0, 200);
    EXPECT_EQ(error.rfind("play.txt:1: unknown key 'kkk", 0), 0u) << error.substr(0, 200);
    EXPECT_FALSE(InputScript::Parse("1 w \x1b[2J\n", "play.txt", &error));
    EXPECT_EQ(error, "play.txt:1: expected down or up, not '\\u001b[2J'");
}

TEST_F(InputScriptFile, OnlyRegularFilesOfBoundedSizeAreRead) {
    // The process id keeps test processes running side by side out of each other's folder; the
    // removal that follows clears what an earlier process with the same id may have left.
    const auto folder = std::filesystem::temp_directory_path() / ("input-script-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string error;
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(folder / "play.txt") << "0.5 space down\n1 space up\n";
    ASSERT_TRUE(InputScript::Load(folder / "play.txt", &error)) << error;

    const std::filesystem::path pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // One byte over the limit, and all of it newlines: blank lines are valid in a script, so size
    // alone is the reason for refusal.
    std::ofstream(folder / "large.txt") << std::string(InputScript::MaxFileBytes + 1, '\n');
    const struct {
        std::filesystem::path path;
        const char* message;
    } refused[] = {
        {folder, "is a folder, not an input script"},
        {pipe, "is not a regular file"},         // would block for ever when read
        {"/dev/zero", "is not a regular file"},  // would grow without end
        {folder / "large.txt", "is larger than 1024 KiB, the limit for input scripts"},
        {folder / "missing.txt", "cannot be read"},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(InputScript::Load(c.path, &error)) << c.path;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the path.
        EXPECT_EQ(error.rfind(c.path.string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::filesystem::remove_all(folder);
}

// The shipped game: services, gameplay configuration, templates and the runner, stepped headless.
class Runner : public testsupport::ProcessTest {
protected:
    // The base set-up runs before the game is booted into the shared service locator. The game
    // object holds the runner and the fixture keeps a plain pointer to it; the callback collects
    // its reports in the fixture.
    void SetUp() override {
        ProcessTest::SetUp();
        const BootedGame game = GameBoot::Boot(Orvane::ServiceLocator::Instance(), TANKS_ASSET_DIR);
        runner = &engine::GameObject::Create("LevelScreen")
                      .AddComponent<LevelRunner>(game.assets, game.factory,
                                                 [this](const std::string& line) { lines.push_back(line); });
    }
    // Steps game time, not real time: 60 frames are one second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }

    LevelRunner* runner = nullptr;
    // Reports in the order they came. Tests read them by index, so clearing the list restarts the
    // count at 0.
    std::vector<std::string> lines;
};

TEST_F(Runner, PlaysTheFirstLevelAndReplaysItAfterAFailure) {
    engine::ConsoleCapture console;
    Frames(2);
    ASSERT_EQ(lines, std::vector<std::string>{"level 1 started: 10 enemies, 180.0 s"});
    ASSERT_NE(runner->Host(), nullptr);
    EXPECT_EQ(runner->Host()->CharacterManager()->Position(), (engine::Vector2{8.5f, 0.5f}));
    Frames(180);  // enemies come in

    // By now 182 frames have run, about 3.03 s, and the 40 that follow bring it to 3.7 s. The
    // reported time therefore begins with "3." wherever in the end delay it is taken, and those 40
    // frames also suffice for the same level to start again.
    runner->Host()->StateManager()->Fail(FailureReason::Killed);
    Frames(40);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], "level 1 failing");
    EXPECT_EQ(lines[2].rfind("level 1 failed (Killed) in 3.", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "level 1 started: 10 enemies, 180.0 s");
    EXPECT_EQ(runner->LevelsFailed(), 1);

    // The pause is set before the level is completed and held for 120 frames, two seconds, which
    // is longer than the end delay. The 70 frames after it, about 1.17 s, are then enough to
    // finish.
    runner->SetIsPaused(true);
    runner->Host()->StateManager()->Complete(CompleteReason::KillAllMonsters);
    Frames(120);
    EXPECT_EQ(lines.back(), "level 1 completing");  // paused: the end delay does not run
    runner->SetIsPaused(false);
    Frames(70);
    EXPECT_EQ(runner->LevelsCompleted(), 1);
    for (const auto& line : console.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

TEST_F(Runner, TheLastEnemysDeathCompletesTheLevelASecondLater) {
    engine::ConsoleCapture console;
    Frames(180);  // the first enemies are in
    LevelView* host = runner->Host();
    ASSERT_NE(host, nullptr);
    const auto& monsters = host->EntityManager()->FindEntities<Monster>();
    ASSERT_FALSE(monsters.empty());
    // Makes the next death the last one, without playing through all ten enemies.
    host->SetRemainMonster(1);
    lines.clear();
    // No frame runs between the kill and the checks on the first two lines, so both reports must
    // be made inside this call.
    ASSERT_TRUE(monsters.back()->Kill());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "level 1 completing");  // before the death is reported
    EXPECT_EQ(lines[1], "level 1: enemy destroyed, 0 left");
    // The delay is one second, 60 frames. 59 must be too few and 61 enough, which leaves a frame
    // on either side for rounding in the summed frame times.
    Frames(59);
    EXPECT_EQ(runner->LevelsCompleted(), 0);
    Frames(2);
    EXPECT_EQ(runner->LevelsCompleted(), 1);
    // The time includes the end delay: the kill came after 180 frames, 3 s, and completion about
    // 60 frames later, just past 4 s.
    EXPECT_EQ(lines[2].rfind("level 1 completed (KillAllMonsters) in 4.", 0), 0u) << lines[2];
    Frames(2);
    EXPECT_EQ(lines.back().rfind("level 2 ", 0), 0u) << lines.back();  // the next level, or why it cannot be played
}

TEST_F(Runner, ALevelThatCannotBePlayedEndsTheRunNamingItsFile) {
    // The shipped assets, with the first level's map emptied of every tile.
    const auto folder = std::filesystem::temp_directory_path() / ("runner-assets-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::copy(TANKS_ASSET_DIR, folder, std::filesystem::copy_options::recursive);
    const auto mapFile = folder / "levels" / "level_01.tmj";
    // The input stream is a temporary that closes with this statement, before the same file is
    // opened again for writing.
    auto map = engine::Json::parse(std::ifstream(mapFile));
    for (auto& layer : map["layers"]) {
        // Layers without a data array hold no tiles and stay as they are. A 0 in the array is an
        // empty cell in this map format.
        if (layer.contains("data")) {
            for (auto& tile : layer["data"]) tile = 0;
        }
    }
    std::ofstream(mapFile) << map.dump();
    GameplayConfigLoader loader(folder);
    auto assets = loader.LoadOrThrow();
    auto factory = LevelTemplates::Register(*assets, folder);
    std::vector<std::string> printed;
    // A second runner beside the fixture's own, with its own assets, factory and output list. Both
    // are stepped by the same frames, so the test can also show that the shipped level stays
    // playable.
    auto& broken = engine::GameObject::Create("BrokenScreen")
                       .AddComponent<LevelRunner>(assets, factory,
                                                  [&printed](const std::string& line) { printed.push_back(line); });
    engine::ConsoleCapture console;
    Frames(2);
    // The file is named relative to the asset folder, and the problems are joined with semicolons
    // in the order they were found.
    const std::string expected =
        "level 1 (levels/level_01.tmj) cannot be played: it has no start cell (CharacterSpawn); it has no base "
        "(House_180)";
    EXPECT_EQ(broken.Unplayable(), expected);
    // Exactly one line after two frames: the refusal is not repeated, and no start is reported.
    EXPECT_EQ(printed, std::vector<std::string>{expected});
    EXPECT_TRUE(runner->Unplayable().empty());
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

using namespace App;

// Builds a 26 x 26 map filled with background on one layer, with the given tiles on a second layer
// above the fill's. The level has no enemies, so what a case reports comes from the tiles it
// places.
std::shared_ptr<LevelConfig> Level(const std::vector<std::pair<std::pair<int, int>, TileType>>& tiles) {
    auto group = std::make_shared<engine::TilemapGroup>();
    auto& ground = group->AddLayer("Ground");
    auto& things = group->AddLayer("Things");
    for (int x = 0; x < 26; ++x) {
        for (int y = 0; y < 26; ++y) ground.SetWord(x, y, engine::TileCodec::Encode(static_cast<int>(TileType::BG_0)));
    }
    for (const auto& [cell, type] : tiles) {
        things.SetWord(cell.first, cell.second, engine::TileCodec::Encode(static_cast<int>(type)));
    }
    return std::make_shared<LevelConfig>(group, Audio::Music1, 60.0f, std::vector<LevelConfig::AmountMonster>{});
}

// Runs without the booted game of the fixture above, so the behavior strategies are registered by
// hand before the configuration is loaded.
TEST(LevelChecks, ShippedStoryLevelsArePlayableAndFaultyOnesSayWhy) {
    BehaviorStrategies::RegisterAll();
    GameplayConfigLoader loader(TANKS_ASSET_DIR);
    auto assets = loader.LoadOrThrow();
    ASSERT_FALSE(assets->StoryLevelConfigs().empty());
    EXPECT_EQ(LevelCheck::Problems(*assets->StoryLevelConfigs().front()), std::vector<std::string>{});

    // Whole lists are compared, so an extra problem fails a case as much as a missing one. With
    // the base at (11, 0), a soft block at (15, 2) stands on a wall cell while the hard block at
    // (10, 0) is accepted. A base at column 24 has just columns 24 and 25 left before the edge,
    // which is too few.
    const struct {
        std::vector<std::pair<std::pair<int, int>, TileType>> tiles;
        std::vector<std::string> problems;
    } cases[] = {
        {{{{8, 0}, TileType::CharacterSpawn}, {{11, 0}, TileType::House_180}}, {}},
        {{{{11, 0}, TileType::House_180}}, {"it has no start cell (CharacterSpawn)"}},
        {{{{8, 0}, TileType::CharacterSpawn}}, {"it has no base (House_180)"}},
        {{{{8, 0}, TileType::CharacterSpawn}, {{11, 0}, TileType::House_180}, {{15, 2}, TileType::SoftBlock_40}},
         {"blocks stand on cells the base builds its wall on: (15, 2)"}},
        {{{{8, 0}, TileType::CharacterSpawn}, {{11, 0}, TileType::House_180}, {{10, 0}, TileType::HardBlock_80}}, {}},
        {{{{8, 0}, TileType::CharacterSpawn}, {{24, 0}, TileType::House_180}},
         {"its base at 24, 0 does not fit the map"}},
    };
    for (const auto& c : cases) EXPECT_EQ(LevelCheck::Problems(*Level(c.tiles)), c.problems);
    // A default configuration has no map at all; that must be the sole problem, with no look at
    // cells that do not exist.
    LevelConfig empty;
    EXPECT_EQ(LevelCheck::Problems(empty), std::vector<std::string>{"it has no tile map"});
}

// Two tiles in opposite corners are enough to make the map 512 x 512, or 262,144 cells, since its
// size follows the outermost cells set. A base in the last column could not fit either, yet the
// size is the one problem listed: an oversized map is refused before its contents are judged.
TEST(LevelChecks, AMapLargerThanALevelMayBeIsRefusedBeforeItIsBuilt) {
    auto group = std::make_shared<engine::TilemapGroup>();
    auto& ground = group->AddLayer("Ground");
    ground.SetWord(0, 0, engine::TileCodec::Encode(static_cast<int>(TileType::CharacterSpawn)));
    ground.SetWord(511, 511, engine::TileCodec::Encode(static_cast<int>(TileType::House_180)));
    const LevelConfig level(group, Audio::Music1, 60.0f, {});
    EXPECT_EQ(LevelCheck::Problems(level),
              std::vector<std::string>{"its map is 512 x 512 cells, more than the " +
                                       std::to_string(LevelCheck::MaxCells) + " cells a level may have"});
}

}  // namespace
