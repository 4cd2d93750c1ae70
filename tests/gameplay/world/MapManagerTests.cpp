/*
 * Checks DefaultMapManager through its public calls: tiles set by cell, and tank positions tested
 * with CanGoto against map edges, tiles, spawn effects and other tanks. MapManagerTest shares one
 * 26 by 26 map, a matching cost matrix and an enemy world whose service locator the map uses. The
 * random test compares the map with a plain set of cells and a hand-written footprint rule, so a
 * change to either rule in the map has to be mirrored there. The block test at the end uses a
 * separate WorldFixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <utility>

#include "gameplay/config/AppConfig.h"
#include "gameplay/support/EnemyWorld.h"
#include "gameplay/support/WorldFixture.h"
#include "gameplay/view/SpawnEffect.h"
#include "gameplay/world/Block.h"
#include "gameplay/world/DefaultBlockConfig.h"
#include "gameplay/world/DefaultMapManager.h"
#include "kit/grid/Matrix.h"

namespace App {
namespace {

using EnemyWorldTesting::EnemyWorld;

class MapManagerTest : public ::testing::Test {
protected:
    // The matrix is registered after the map member has been built, which works because the map
    // looks its services up when a call needs them and not in its constructor.
    MapManagerTest() {
        map.SetWidth(26);
        map.SetHeight(26);
        Orvane::ServiceLocatorExtensions::Provide(enemies.world.locator, Orvane::ServiceInstance(matrix));
    }

    // Declaration order matters: the initializer of map reads enemies.world.locator, so enemies
    // has to be constructed first and destroyed last.
    EnemyWorld enemies;
    std::shared_ptr<Orvane::IMatrix> matrix = std::make_shared<Orvane::Matrix>(26, 26);
    DefaultMapManager map{enemies.world.locator};
};

TEST_F(MapManagerTest, TheMapEdgeBoundsATank) {
    struct Case {
        engine::Vector2 p;
        bool free;
    };
    // The pairs bracket each edge. Reach is TankCellSize minus half a cell, so the lower limit
    // lies between 0.41 and 0.43 and the upper one, 26 minus TankCellSize minus 0.5, between 24.57
    // and 24.59.
    for (const Case& c : {Case{{0.43f, 12.0f}, true}, Case{{0.41f, 12.0f}, false}, Case{{24.57f, 12.0f}, true},
                          Case{{24.59f, 12.0f}, false}, Case{{12.0f, 0.43f}, true}, Case{{12.0f, 0.41f}, false},
                          Case{{12.0f, 24.57f}, true}, Case{{12.0f, 24.59f}, false}}) {
        EXPECT_EQ(map.CanGoto(c.p), c.free) << c.p.x << ", " << c.p.y;
    }
}

TEST_F(MapManagerTest, ATileUnderTheFootprintBlocks) {
    // A tank at (5.0, 5.5) covers cells x 4 to 6 and y 5 to 6.
    struct Case {
        int x, y;
        bool blocks;
    };
    for (const Case& c : {Case{4, 5, true}, Case{6, 6, true}, Case{5, 6, true}, Case{3, 5, false}, Case{7, 6, false},
                          Case{5, 4, false}, Case{5, 7, false}}) {
        map.SetTile(c.x, c.y, TileType::Booster, nullptr);
        EXPECT_EQ(map.CanGoto({5.0f, 5.5f}), !c.blocks) << c.x << ", " << c.y;
        // Each tile is removed before the next case; a blocking one left behind would make the
        // later cases, which expect a free position, fail.
        map.SetTile(c.x, c.y, std::nullopt, nullptr);
        EXPECT_FALSE(map.GetTile(c.x, c.y).has_value());
    }
    EXPECT_TRUE(map.CanGoto({5.0f, 5.5f}));
}

TEST_F(MapManagerTest, TilesAreKeptPerCellUntilCleared) {
    map.SetTile(3, 4, TileType::Booster, nullptr);
    // A second set on the same cell replaces the tile instead of adding one, so the count stays at
    // 1. GetBlock answers null because the tile was set without an entity.
    map.SetTile(3, 4, TileType::Blank, nullptr);
    ASSERT_TRUE(map.GetTile(3, 4).has_value());
    EXPECT_EQ(map.GetTile(3, 4)->Type, TileType::Blank);
    EXPECT_EQ(map.TileCount(), 1u);
    EXPECT_EQ(map.GetBlock({3, 4}), nullptr);
    map.Clear();
    EXPECT_FALSE(map.GetTile(3, 4).has_value());
}

// Random sets and removals, off the map on every side too, against a plain set of cells.
TEST_F(MapManagerTest, TileLookupsMatchTheCellsSetAndRemoved) {
    std::set<std::pair<int, int>> model;
    std::mt19937 random(7);
    // The range reaches past the 26 by 26 map on both sides, and tiles set out there must still be
    // found. The scan in check goes one cell further each way, to cells that are never set.
    std::uniform_int_distribution<int> coordinate(-3, 40);
    // An ASSERT inside this lambda returns from the lambda only, so later rounds still run after a
    // mismatch; the round number in the message tells them apart.
    const auto check = [&](int round) {
        for (int x = -4; x <= 41; ++x) {
            for (int y = -4; y <= 41; ++y) {
                ASSERT_EQ(map.GetTile(x, y).has_value(), model.contains({x, y}))
                    << x << ", " << y << " round " << round;
            }
        }
        // Steps of 0.75 from 0.5 are exact in binary and end at 25.25, which is past the upper
        // limit near 24.58, so blocked edge positions are sampled too.
        for (float x = 0.5f; x < 26.0f; x += 0.75f) {
            for (float y = 0.5f; y < 26.0f; y += 0.75f) {
                constexpr float s = AppConfig::TankCellSize;
                bool free = x >= s - 0.5f && x <= 26.0f - s - 0.5f && y >= s - 0.5f && y <= 26.0f - s - 0.5f;
                // The footprint runs from the floor of one side to the ceiling of the other, both
                // included. With a size near 0.92, x = 1.25 spans 0.79 to 1.71 and so covers cells
                // 0, 1 and 2.
                for (int i = static_cast<int>(std::floor(x - s / 2.0f)); i <= static_cast<int>(std::ceil(x + s / 2.0f));
                     ++i) {
                    for (int j = static_cast<int>(std::floor(y - s / 2.0f));
                         j <= static_cast<int>(std::ceil(y + s / 2.0f)); ++j) {
                        free = free && !model.contains({i, j});
                    }
                }
                ASSERT_EQ(map.CanGoto({x, y}), free) << x << ", " << y << " round " << round;
            }
        }
    };
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 60; ++i) {
            const int x = coordinate(random);
            const int y = coordinate(random);
            // About one draw in three removes a tile, often from a cell that holds none, which has
            // to change nothing.
            if (random() % 3 == 0) {
                map.SetTile(x, y, std::nullopt, nullptr);
                model.erase({x, y});
            } else {
                map.SetTile(x, y, TileType::Booster, nullptr);
                model.insert({x, y});
            }
        }
        check(round);
        // Clearing after the fourth round leaves two more rounds to refill the map, so leftovers
        // of the old tiles would show up there.
        if (round == 3) {
            map.Clear();
            model.clear();
            check(round);
        }
    }
}

TEST_F(MapManagerTest, HeroSpawnEffectsAndOtherTanksBlockButNeverTheMovingTankItself) {
    enemies.hero->position = {10.0f, 10.0f};
    // The hero at x = 10 blocks at a distance of 1.8 and no longer at 1.9.
    EXPECT_FALSE(map.CanGoto({11.8f, 10.0f}));
    EXPECT_TRUE(map.CanGoto({11.9f, 10.0f}));

    Orvane::EntityManagerExtensions::CreateEntity<SpawnEffect>(
        *enemies.world.manager, [](SpawnEffect& e) { e.SetSpawnPos(SpawnEffect::SpawnPosition::Middle); });
    // No tile is set in this test and the hero is far away, so only the spawn effect can block
    // this point.
    EXPECT_FALSE(map.CanGoto({12.5f, 23.0f}));

    Monster& mover = enemies.Spawn({5.0f, 5.0f});
    Monster& other = enemies.Spawn({5.0f, 7.0f});
    // However far the tank moves in a step, it is not in its own way.
    for (float step : {0.0f, 0.05f, 0.2f, 1.0f}) {
        EXPECT_TRUE(map.CanGoto({5.0f - step, 5.0f}, mover.Model())) << step;
    }
    // The other tank is 1.0 away from this target.
    EXPECT_FALSE(map.CanGoto({5.0f, 6.0f}, mover.Model()));
    // The target is 1.0 from both tanks, so leaving one out still leaves the other in the way.
    EXPECT_FALSE(map.CanGoto({5.0f, 6.0f}, other.Model()) && map.CanGoto({5.0f, 6.0f}));
    // Without a mover every tank counts, the one standing there included.
    EXPECT_FALSE(map.CanGoto({5.0f, 5.0f}));
    // Strategies reach the identity-aware test through the map interface.
    const IMapManager& asInterface = map;
    EXPECT_TRUE(IMonsterMoveTest::CanGoto(asInterface, {4.8f, 5.0f}, mover.Model()));
    // A killed tank stops counting at once, which frees the target that was refused above.
    other.Kill();
    EXPECT_TRUE(map.CanGoto({5.0f, 6.0f}, mover.Model()));
}

TEST_F(MapManagerTest, MatrixEntriesAnnounceEachChange) {
    int changes = 0;
    auto handle = map.AddObserver(MapObserver{[&] { ++changes; }});
    // The returned id is the only key for taking the entry out again. The entry has mask 4 and
    // cost 0, yet a query with mask 2 finds the cell impassable.
    const int id = map.AddMatrixBlock(2, 3, 4, 0.0f);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(matrix->GetCost({2, 3}, 2).passable);
    map.RemoveMatrixBlock(id);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(matrix->GetCost({2, 3}, 2).passable);
}

TEST_F(MapManagerTest, EntitiesStandDeeperTheHigherTheyAre) {
    Monster& tank = map.CreateEntity<Monster>(
        4, 7, 2, [](Monster& monster) { monster.SetConfig(std::make_shared<EnemyWorldTesting::FakeMonsterConfig>()); });
    const engine::Vector3 at = tank.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(at.x, 4.0f);
    EXPECT_FLOAT_EQ(at.y, 7.0f);
    // The block test below expects the same 0.09 for row 7 and third argument 2 in column 3, so a
    // change to the depth rule touches both tests.
    EXPECT_FLOAT_EQ(at.z, 0.09f);
}

TEST(MapManagerServicesTest, AMissingServiceIsTheLocatorsError) {
    Orvane::ServiceLocator empty;
    // Building the map on an empty locator succeeds; the error appears at the first call that
    // needs a service.
    DefaultMapManager map(empty);
    map.SetWidth(26);
    map.SetHeight(26);
    EXPECT_THROW((void)map.CanGoto({5.0f, 5.0f}), std::exception);
    EXPECT_THROW((void)map.AddMatrixBlock(1, 1, 4, 0.0f), std::exception);
}

}  // namespace
}  // namespace App

namespace App {
namespace {

TEST(MapManagerBlocksTest, ABlockCoversItsCellsAndAClearedCellLosesTileAndBlock) {
    Testing::WorldFixture world;
    DefaultMapManager map(world.locator);
    map.SetWidth(26);
    map.SetHeight(26);
    DefaultBlockConfig single;
    single.SetIsDestroyable(true);
    single.SetWidth(1);
    single.SetHeight(1);
    auto* block = dynamic_cast<Block*>(map.AddBlock(3, 7, 2, TileType::SoftBlock_60, TileType::Blank, single));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(map.TileCount(), 1u);
    EXPECT_EQ(map.GetBlock({3, 7}), block);
    EXPECT_EQ(map.GetTile(3, 7)->Type, TileType::SoftBlock_60);
    const engine::Vector3 at = block->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, 7.0f);
    EXPECT_FLOAT_EQ(at.z, 0.09f);
    // A block's own tile cannot be set again through SetTile: the call throws instead of replacing
    // the tile as it does for plain ones.
    EXPECT_THROW(map.SetTile(3, 7, TileType::SoftBlock_60, block), std::invalid_argument);

    DefaultBlockConfig wide = single;
    wide.SetWidth(2);
    wide.SetHeight(2);
    map.AddBlock(10, 10, 0, TileType::SoftBlock_60, TileType::Blank, wide);
    // The 2 by 2 block adds four tiles to the single one, giving 5.
    EXPECT_EQ(map.TileCount(), 5u);
    // The tank at (10.5, 12.0) covers columns 10 to 11 and rows 11 to 13, so it is the block's
    // second row, 11, that stops it.
    EXPECT_FALSE(map.CanGoto({10.5f, 12.0f}));

    map.SetTile(3, 7, std::nullopt, nullptr);
    EXPECT_FALSE(map.GetTile(3, 7).has_value());
    EXPECT_EQ(map.GetBlock({3, 7}), nullptr);

    auto* pickup = map.AddBoosterBlock(5, 5, BoosterType::Fire);
    EXPECT_EQ(map.GetTile(5, 5)->Type, TileType::Booster);
    EXPECT_EQ(map.GetTile(5, 5)->Entity, pickup);
    // The pickup is stored as the tile's entity, but GetBlock reports only blocks and so answers
    // null here.
    EXPECT_EQ(map.GetBlock({5, 5}), nullptr);
}

}  // namespace
}  // namespace App
