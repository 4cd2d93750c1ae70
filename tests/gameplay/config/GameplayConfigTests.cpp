// The few computations done on configuration data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/common/OrderedMap.h"
#include "gameplay/config/DefaultConfigManager.h"
#include "gameplay/config/LevelConfig.h"
#include "gameplay/contracts/UpgradeManagerHelper.h"
#include "gameplay/view/SpriteAnimatorConfig.h"
#include "gameplay/world/TileType.h"
#include "platform/tilemap/TileCodec.h"
#include "platform/tilemap/TilemapGroup.h"
#include "platform/tilemap/Tileset.h"

namespace App {
namespace {

// The drop rates are entered as percentages and returned as fractions, so 25 becomes 0.25 and 5
// becomes 0.05. The shield duration is a whole number that only changes its type, so 7 stays 7.0.
TEST(DefaultConfigManagerTest, RatesArePercentagesAndTheShieldTimeIsSeconds) {
    DefaultConfigManager::Fields fields;
    fields.boosterDropRate = 25.0f;
    fields.eggDropRate = 5.0f;
    fields.shieldDuration = 7;
    DefaultConfigManager manager(fields);
    EXPECT_FLOAT_EQ(manager.BoosterDropRate(), 0.25f);
    EXPECT_FLOAT_EQ(manager.EggDropRate(), 0.05f);
    EXPECT_FLOAT_EQ(manager.ShieldDuration(), 7.0f);
}

TEST(DefaultConfigManagerTest, DictionariesKeepTheirOrderAndAreBuiltOnce) {
    DefaultConfigManager::Fields fields;
    fields.fireDropRate = 1.0f;
    fields.damageDropRate = 10.0f;
    fields.initialHeart = 3;
    fields.initialDamage = 2;
    DefaultConfigManager manager(fields);

    const auto& rates = manager.BoosterDropRates();
    // Compares addresses, not contents: the second call has to return the very same dictionary and
    // not an equal new one.
    EXPECT_EQ(&rates, &manager.BoosterDropRates());
    const std::vector<BoosterType> order{
        BoosterType::Fire,        BoosterType::Bomb,  BoosterType::Skate, BoosterType::Shield,
        BoosterType::Heart,       BoosterType::Clock, BoosterType::Skull, BoosterType::ThroughSoftBlock,
        BoosterType::ThroughBomb, BoosterType::Damage};
    EXPECT_EQ(rates.Keys(), order);
    // Values in this dictionary stay percentages, 10 and not 0.1, unlike BoosterDropRate, which is
    // divided by 100.
    EXPECT_FLOAT_EQ(rates.At(BoosterType::Damage), 10.0f);

    EXPECT_EQ(manager.BaseBoosters().Keys(), (std::vector<BoosterType>{BoosterType::Heart, BoosterType::Damage}));
    EXPECT_EQ(manager.BoosterDropRatesPvP().Keys(),
              (std::vector<BoosterType>{BoosterType::Bomb, BoosterType::Skate, BoosterType::Shield, BoosterType::Fire,
                                        BoosterType::Skull}));
    EXPECT_EQ(
        manager.InitialNormalModeBoosters().Keys(),
        (std::vector<BoosterType>{BoosterType::Fire, BoosterType::Bomb, BoosterType::Shield, BoosterType::Skate}));
    EXPECT_EQ(manager.BoosterLimits().Keys(),
              (std::vector<BoosterType>{BoosterType::Fire, BoosterType::Bomb, BoosterType::Skate}));

    // Values changed after the first read are not seen by the dictionaries already built.
    manager.MutableFields().initialHeart = 9;
    EXPECT_EQ(manager.BaseBoosters().At(BoosterType::Heart), 3);
    EXPECT_THROW((void)manager.BaseBoosters().At(BoosterType::Fire), std::out_of_range);
}

TEST(SpriteAnimatorConfigTest, PlaysTheListOncePerDurationAndLoops) {
    std::vector<engine::Sprite> sprites(4);
    for (int i = 0; i < 4; ++i) {
        sprites[i].name = "frame" + std::to_string(i);
    }
    // Four frames in 1 second last 0.25 each. Time 0.24 is still frame0 and 0.25 already frame1;
    // 0.6 / 0.25 = 2.4 gives frame2. Time 2.6 wraps around to 0.6 and so gives frame2 again, and
    // 1.0e9 is a whole number of loops, back at frame0.
    SpriteAnimatorConfig config(1.0f, sprites);
    const struct {
        float time;
        const char* expected;
    } cases[] = {{0.0f, "frame0"},  {0.24f, "frame0"}, {0.25f, "frame1"}, {0.6f, "frame2"},
                 {0.99f, "frame3"}, {1.0f, "frame0"},  {2.6f, "frame2"},  {1.0e9f, "frame0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        ASSERT_NE(config.GetSprite(c.time), nullptr);
        EXPECT_EQ(config.GetSprite(c.time)->name, c.expected);
    }
    // With no sprites there is nothing to fall back on, so callers have to expect a null pointer.
    EXPECT_EQ(SpriteAnimatorConfig(1.0f, {}).GetSprite(0.5f), nullptr);
    // A duration of 0 would divide by zero: the first frame stands instead.
    EXPECT_EQ(SpriteAnimatorConfig(0.0f, sprites).GetSprite(0.5f)->name, "frame0");
}

// Water asks for its frame again only from SameSpriteUntil on, so every time before it must show
// the same sprite: checked at the last float below the promise, and over hours of fixed steps.
TEST(SpriteAnimatorConfigTest, TheSpriteStaysTheSameUntilThePromisedTime) {
    const struct {
        float duration;
        int count;
    } configs[] = {{0.8f, 2}, {1.0f, 4}, {0.3f, 3}, {1.7f, 7}, {1e-3f, 5}};
    for (const auto& c : configs) {
        SCOPED_TRACE(c.duration);
        std::vector<engine::Sprite> sprites(static_cast<std::size_t>(c.count));
        const SpriteAnimatorConfig config(c.duration, sprites);
        float time = 0.0f;
        int promised = 0;
        // Adds 1/60 each time, as a game loop would, up to roughly 3333 seconds. Floats grow
        // coarser as the time rises, so rounding near a frame border gets its chance to show.
        for (int step = 0; step < 200000; ++step, time += 1.0f / 60.0f) {
            const float until = config.SameSpriteUntil(time);
            ASSERT_GE(until, time);
            // An answer equal to the time itself is allowed and means that nothing is promised.
            // Those steps are passed over.
            if (until > time) {
                ++promised;
                // Compares pointers, since these sprites have no names to tell them apart.
                // nextafter gives the last float before the promised time, where a promise that is
                // slightly too long would fail.
                EXPECT_EQ(config.GetSprite(std::nextafter(until, 0.0f)), config.GetSprite(time)) << time;
            }
        }
        // Guards against an empty success: if SameSpriteUntil just returned its argument, no step
        // above would check anything.
        EXPECT_GT(promised, 0);
    }
    std::vector<engine::Sprite> one(1);
    // A single frame never gives way to another, so the promise has no end.
    EXPECT_EQ(SpriteAnimatorConfig(1.0f, one).SameSpriteUntil(2.0f), std::numeric_limits<float>::infinity());
    // Nothing is promised where GetSprite falls back to its first frame.
    EXPECT_EQ(SpriteAnimatorConfig(0.0f, one).SameSpriteUntil(2.0f), 2.0f);
    EXPECT_EQ(SpriteAnimatorConfig(1.0f, {}).SameSpriteUntil(2.0f), 2.0f);
}

TEST(LevelConfigTest, MonstersKeepTheLevelOrderAndRefuseARepeatedConfiguration) {
    auto grey = std::make_shared<ScriptableMonsterConfig>();
    grey->SetSkin(MonsterSkin::Grey);
    auto red = std::make_shared<ScriptableMonsterConfig>();
    red->SetSkin(MonsterSkin::Red);

    // The map is null because only the monster list is read here. The entries are keyed by the
    // configuration pointer, and the total is 5 + 3 = 8.
    LevelConfig level(nullptr, Audio::Music1, 90.0f, {{grey, 5}, {red, 3}});
    EXPECT_EQ(level.TotalMonster(), 8);
    const MonsterCounts monsters = level.Monsters();
    ASSERT_EQ(monsters.Size(), 2u);
    EXPECT_EQ(monsters.begin()->first, grey);
    EXPECT_EQ(monsters.At(red), 3);

    // The same configuration twice is refused and not added up to 6. Building the level still
    // succeeds; the error comes when the list is asked for, through either method.
    LevelConfig repeated(nullptr, Audio::Music1, 90.0f, {{grey, 5}, {grey, 1}});
    EXPECT_THROW((void)repeated.Monsters(), std::invalid_argument);
    EXPECT_THROW((void)repeated.TotalMonster(), std::invalid_argument);
}

TEST(LevelConfigTest, FindsTheEnemyTanksDrawnOnTheMap) {
    engine::TilemapGroup map;
    // The second layer's tileset starts at id 300, so its local id 2 is Tank_Grey.
    auto& ground = map.AddLayer("Ground", std::make_shared<engine::Tileset>("tiles", 1, 400));
    auto& units = map.AddLayer("Units", std::make_shared<engine::Tileset>("units", 301, 20));
    // Red is drawn twice on this layer, at (0, 0) and (7, 2), but must be listed once. The
    // companion tile at (3, 1) belongs to a tank already drawn and adds nothing.
    ground.SetWord(0, 0, engine::TileCodec::Encode(static_cast<int>(TileType::Tank_Red)));
    ground.SetWord(3, 1, engine::TileCodec::Encode(static_cast<int>(TileType::Tank_Red_281)));  // a companion
    units.SetWord(5, 5, engine::TileCodec::Encode(2));
    ground.SetWord(7, 2, engine::TileCodec::Encode(static_cast<int>(TileType::Tank_Red)));
    // Red from the first layer comes before Grey from the second, and an empty map gives an empty
    // list.
    EXPECT_EQ(LevelConfig::MapPlacedSkins(map), (std::vector<MonsterSkin>{MonsterSkin::Red, MonsterSkin::Grey}));
    EXPECT_TRUE(LevelConfig::MapPlacedSkins(engine::TilemapGroup{}).empty());
}

TEST(UpgradeManagerHelperTest, SumsTheGainsUpToTheLevel) {
    // The result is the sum of the gains from index 0 up to and including the level: level 1 gives
    // 0 + 2 = 2, level 3 gives 0 + 2 + 3 + 5 = 10. A level outside the list, such as -1 or 4,
    // gives 0 and is not held at the nearest valid level.
    const std::vector<int> gains{0, 2, 3, 5};
    const struct {
        int level;
        int expected;
    } cases[] = {{-1, 0}, {0, 0}, {1, 2}, {3, 10}, {4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(UpgradeManagerHelper::ValueAtLevel(c.level, gains), c.expected);
    }
    EXPECT_EQ(UpgradeManagerHelper::ValueAtLevel(0, std::span<const int>{}), 0);
    // The true sum is 4000000000, more than a 32-bit int can hold.
    const std::vector<int> huge{2000000000, 2000000000};
    EXPECT_EQ(UpgradeManagerHelper::ValueAtLevel(1, huge), 2147483647);  // saturates, never wraps negative

    // Powers of two are exact as floats, so 0.5 + 0.25 can be compared with plain equality. Level
    // 3 is just past the end of the three gains and gives 0, as with whole numbers.
    const std::vector<float> speeds{0.5f, 0.25f, 0.125f};
    EXPECT_EQ(UpgradeManagerHelper::ValueAtLevel(1, speeds), 0.75f);
    EXPECT_EQ(UpgradeManagerHelper::ValueAtLevel(3, speeds), 0.0f);
    EXPECT_EQ(UpgradeManagerHelper::ValueAtLevel(-1, speeds), 0.0f);
}

}  // namespace
}  // namespace App
