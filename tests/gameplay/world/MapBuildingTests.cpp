#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "gameplay/config/LevelConfig.h"
#include "gameplay/enemies/IMonsterManager.h"
#include "gameplay/support/EnemyWorld.h"
#include "gameplay/view/SpawnEffect.h"
#include "gameplay/world/House.h"
#include "gameplay/world/IBlockConfig.h"
#include "gameplay/world/IMapManager.h"
#include "gameplay/world/MapProcessor.h"
#include "gameplay/world/MapTilemaps.h"
#include "gameplay/world/Water.h"
#include "kit/entity/Activities.h"
#include "kit/entity/EntityFactory.h"
#include "kit/entity/EntityManager.h"
#include "kit/entity/PoolManager.h"
#include "kit/grid/IMatrix.h"
#include "kit/tiles/TileManager.h"
#include "kit/tiles/Tilemap.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/tilemap/TileCodec.h"
#include "platform/tilemap/TilemapGroup.h"
#include "support/ProcessState.h"

namespace {

using namespace App;

// Records what the build asks of the map: blocks by cell and tiles.
class Map final : public IMapManager, public Orvane::ObserverManager<MapObserver> {
public:
    // What was asked for at one cell. Blocks are keyed by cell, so a second request for the same
    // cell overwrites the first and does not raise the count.
    struct BlockCall {
        int z;
        TileType type, aux;
        bool destroyable;
    };
    int Width() const override { return 26; }
    void SetWidth(int) override {}
    int Height() const override { return 26; }
    void SetHeight(int) override {}
    void SetTile(int x, int y, std::optional<TileType> type, Orvane::Entity* entity) override {
        // A call without a type is ignored, so a recorded tile is never cleared again.
        if (type) tiles[{x, y}] = {*type, entity};
    }
    std::optional<MapTile> GetTile(int x, int y) const override {
        auto it = tiles.find({x, y});
        // An unknown cell gives an empty optional, which is how the house test tells a missing
        // tile from a wrong one.
        return it == tiles.end() ? std::nullopt : std::optional<MapTile>(it->second);
    }
    Orvane::Entity* AddBlock(int x, int y, int z, TileType type, TileType aux, const IBlockConfig& config) override {
        // The config is only a reference for the length of the call, so the flag is copied out. No
        // block entity is made, hence the null result.
        blocks[{x, y}] = {z, type, aux, config.IsDestroyable()};
        return nullptr;
    }
    Orvane::Entity* AddBoosterBlock(int, int, BoosterType) override { return nullptr; }
    Block* GetBlock(Orvane::Cell) const override { return nullptr; }
    void Clear() override {}
    int AddMatrixBlock(int, int, int, float) override { return 0; }
    void RemoveMatrixBlock(int) override {}
    bool CanGoto(engine::Vector2) const override { return true; }

    std::map<std::pair<int, int>, MapTile> tiles;
    std::map<std::pair<int, int>, BlockCall> blocks;
};

// Counts the entries added to each cell by mask and cost.
class CountingMatrix final : public Orvane::IMatrix {
public:
    int Width() const override { return 26; }
    int Height() const override { return 26; }
    int AddBlock(Orvane::Cell position, int mask, float cost) override {
        // Entries are appended, so a cell that is costed twice shows two entries and fails the
        // comparison. Removing does nothing here, which makes the record a history of additions.
        entries[{position.x, position.y}].push_back({mask, cost});
        return next++;
    }
    bool RemoveBlock(int) override { return true; }
    void RemoveBlock(Orvane::Cell) override {}
    void Link(Orvane::Cell, Orvane::Cell) override {}
    Orvane::MatrixCost GetCost(Orvane::Cell, int) override { return {}; }
    Orvane::NeighborListPtr GetNeighborPositions(Orvane::Cell, int) override { return nullptr; }
    Orvane::RaycastHit Raycast(engine::Vector2, engine::Vector2, int, float) override { return {}; }

    std::map<std::pair<int, int>, std::vector<std::pair<int, float>>> entries;
    int next = 0;
};

// Map-placed enemies come 1.5 s after their spawn effect; this test stops before.
class Monsters final : public IMonsterManager, public Orvane::ObserverManager<MonsterObserver> {
public:
    std::shared_ptr<IMonsterConfig> CreateConfig(MonsterSkin) override { return nullptr; }
    void SetMonsters(const MonsterCounts&) override {}
    void Clear() override {}
};

template <class T>
void RegisterPlain(const char* name) {
    // The object carries just the component, without collider or renderer, which is enough because
    // these tests look at positions and kinds.
    engine::Templates::RegisterType<T>(name, [](engine::GameObject& object) { object.AddComponent<T>(); });
}

class MapBuilding : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        RegisterPlain<BackgroundTilemap>("BackgroundTilemap");
        RegisterPlain<ForegroundTilemap>("ForegroundTilemap");
        RegisterPlain<House>("House");
        RegisterPlain<Water>("Water");
        RegisterPlain<SpawnEffect>("SpawnEffect");
        // The factory lists the entity types the build creates, and the pool manager makes them
        // from the templates registered above.
        auto factory = std::make_shared<Orvane::EntityFactory>();
        factory->Add<BackgroundTilemap>().Add<ForegroundTilemap>().Add<House>().Add<Water>().Add<SpawnEffect>();
        manager = std::make_shared<Orvane::EntityManager>(locator, std::make_shared<Orvane::PoolManager>(factory),
                                                          1.0f / 60.0f, 0.001f,
                                                          std::vector<const Orvane::Internal::ClassInfo*>{});
        namespace Ext = Orvane::ServiceLocatorExtensions;
        // The build receives only the locator and the tiles, so every service it uses has to be
        // provided before Build runs.
        Ext::Provide(locator, Orvane::ServiceInstance(manager));
        Ext::Provide(locator, Orvane::ServiceInstance(map));
        Ext::Provide(locator, Orvane::ServiceInstance(hero));
        Ext::Provide(locator, Orvane::ServiceInstance(matrix));
        Ext::Provide(locator, Orvane::ServiceInstance(schedule));
        Ext::Provide(locator, Orvane::ServiceInstance(std::make_shared<Monsters>()));
        // The tests never step these activities, so delayed work such as an enemy's arrival stays
        // pending.
        manager->AddActivity(std::make_shared<Orvane::ScheduleActivity>(schedule));
        manager->AddActivity(std::make_shared<Orvane::UpdateActivity>(*manager));
        // A level's ground art covers the whole map, so the build covers it too.
        ground = &group->AddLayer("Ground");
        things = &group->AddLayer("Things");
        aux = &group->AddLayer("Aux");
        for (int x = 0; x < 26; ++x) {
            for (int y = 0; y < 26; ++y) Put(*ground, x, y, TileType::BG_0);
        }
    }

    void Put(engine::TilemapLayer& layer, int x, int y, TileType type) {
        // Layers store encoded words, not plain ids, so the type is encoded here and read back
        // through GetTileId. Painting a cell again replaces what was there, including the BG_0
        // laid by SetUp.
        layer.SetWord(x, y, engine::TileCodec::Encode(static_cast<int>(type)));
    }
    // Everything has to be painted before this call: the tile manager is made here and processed
    // once.
    void Build() {
        auto& tilemap = engine::GameObject::Create("LevelMap").AddComponent<Orvane::Tilemap>(group);
        Orvane::TileManager tiles(tilemap);
        MapProcessor processor(level);
        Orvane::TileProcessorExtensions::Process(processor, locator, tiles);
    }
    template <class T>
    std::vector<T*> Live() {
        std::vector<T*> found;
        return manager->FindEntities<T>();
    }

    Orvane::ServiceLocator locator;
    std::shared_ptr<Orvane::EntityManager> manager;
    std::shared_ptr<Map> map = std::make_shared<Map>();
    std::shared_ptr<EnemyWorldTesting::FakeCharacterManager> hero =
        std::make_shared<EnemyWorldTesting::FakeCharacterManager>();
    std::shared_ptr<CountingMatrix> matrix = std::make_shared<CountingMatrix>();
    std::shared_ptr<Orvane::ScheduleManager> schedule = std::make_shared<Orvane::ScheduleManager>();
    std::shared_ptr<engine::TilemapGroup> group = std::make_shared<engine::TilemapGroup>();
    LevelConfig level;
    // These point into the group, which the fixture keeps alive for the whole test.
    engine::TilemapLayer* ground = nullptr;
    engine::TilemapLayer* things = nullptr;
    engine::TilemapLayer* aux = nullptr;
};

TEST_F(MapBuilding, EveryKindOfTileBecomesItsPartOfTheLevel) {
    Put(*ground, 0, 0, TileType::BG_3);
    Put(*things, 0, 1, TileType::FG_131);
    Put(*ground, 5, 5, TileType::BG_20);
    Put(*things, 5, 5, TileType::FG_150);
    // The hero's start is painted as a 2 by 2 square, with this tile at its lower left corner and
    // filler tiles in the other three cells.
    Put(*things, 8, 0, TileType::CharacterSpawn);
    for (auto [x, y] : {std::pair{9, 0}, {8, 1}, {9, 1}}) Put(*things, x, y, TileType::CharacterEmpty_200);
    // The block's main tile lies in the things layer and its second one in aux; the build joins
    // the two into one AddBlock call.
    Put(*things, 2, 3, TileType::SoftBlock_40);
    Put(*aux, 2, 3, TileType::SoftBlock_60);
    Put(*things, 4, 3, TileType::HardBlock_80);
    Put(*things, 6, 3, TileType::SoftBlock_44);
    Put(*aux, 6, 3, TileType::SoftBlock_45);
    Put(*things, 6, 4, TileType::SoftBlock_46);
    Put(*aux, 6, 4, TileType::SoftBlock_47);
    Put(*things, 6, 5, TileType::HardBlock_101);
    // Two house tiles side by side still make one house, placed from the first of them.
    Put(*things, 11, 0, TileType::House_180);
    Put(*things, 12, 0, TileType::House_181);
    Put(*things, 7, 9, TileType::Water_365);
    // Two tiles again, but one enemy: the effect appears at this cell plus 0.5 on both axes.
    Put(*things, 3, 20, TileType::Tank_Grey);
    Put(*things, 4, 20, TileType::Tank_Grey_303);

    engine::ConsoleCapture console;
    Build();

    // Corner (8, 0) plus half a cell on each axis, the middle of the four spawn cells.
    EXPECT_EQ(hero->position, (engine::Vector2{8.5f, 0.5f}));
    // The base builds its own wall; besides it, just the three blocks of the map.
    for (auto cell : {std::pair{2, 3}, {4, 3}, {6, 3}, {6, 4}, {6, 5}}) {
        // Stops the test here, because at() below would throw for a cell without a block.
        ASSERT_EQ(map->blocks.count(cell), 1u) << cell.first << ", " << cell.second;
    }
    const auto& soft = map->blocks.at({2, 3});
    EXPECT_TRUE(soft.destroyable);
    EXPECT_EQ(soft.type, TileType::SoftBlock_40);
    EXPECT_EQ(soft.aux, TileType::SoftBlock_60);
    const auto& hard = map->blocks.at({4, 3});
    EXPECT_FALSE(hard.destroyable);
    // Nothing was painted in aux at this cell, so the second look falls back to Blank.
    EXPECT_EQ(hard.aux, TileType::Blank);
    EXPECT_EQ(map->blocks.at({6, 4}).aux, TileType::SoftBlock_47);
    EXPECT_EQ(map->blocks.at({6, 5}).type, TileType::HardBlock_101);

    ASSERT_EQ(Live<House>().size(), 1u);
    // The house fills x 11 to 14 and y 0 to 3, whose middle is (12.5, 1.5). Its z is y * 0.01, 1.5
    // * 0.01 = 0.015, the same factor as for the water below.
    EXPECT_EQ(Live<House>()[0]->GetTransform().Position(), (engine::Vector3{12.5f, 1.5f, 0.015f}));
    // All 16 cells carry House_183, although only two house tiles were painted.
    for (int i = 11; i < 15; ++i) {
        for (int j = 0; j < 4; ++j) {
            ASSERT_TRUE(map->GetTile(i, j).has_value()) << i << ", " << j;
            EXPECT_EQ(map->GetTile(i, j)->Type, TileType::House_183);
        }
    }
    ASSERT_EQ(Live<Water>().size(), 1u);
    EXPECT_EQ(Live<Water>()[0]->Skin(), Water::WaterSkin::Skin365);
    // Water stays on the cell's own coordinates, without the half-cell shift of the hero and the
    // enemy.
    EXPECT_EQ(Live<Water>()[0]->GetTransform().Position(), (engine::Vector3{7.0f, 9.0f, 9.0f * 0.01f}));
    // The effect is still there because no time passes in this test.
    ASSERT_EQ(Live<SpawnEffect>().size(), 1u);
    EXPECT_EQ(Live<SpawnEffect>()[0]->GetTransform().Position(), (engine::Vector3{3.5f, 20.5f, 0.0f}));

    // The art went to the layers, and every cell got its walking cost.
    ASSERT_EQ(Live<BackgroundTilemap>().size(), 1u);
    ASSERT_EQ(Live<ForegroundTilemap>().size(), 1u);
    const engine::TilemapLayer& background = Live<BackgroundTilemap>()[0]->TileMap();
    const engine::TilemapLayer& foreground = Live<ForegroundTilemap>()[0]->TileMap();
    EXPECT_EQ(background.GetTileId(0, 0), static_cast<int>(TileType::BG_3));
    EXPECT_EQ(background.GetTileId(5, 5), static_cast<int>(TileType::BG_20));
    // A cell that only SetUp painted keeps its BG_0.
    EXPECT_EQ(background.GetTileId(7, 7), static_cast<int>(TileType::BG_0));
    EXPECT_EQ(foreground.GetTileId(0, 1), static_cast<int>(TileType::FG_131));
    EXPECT_EQ(foreground.GetTileId(5, 5), static_cast<int>(TileType::FG_150));
    // 26 * 26 = 676 cells, so no cell is left out.
    ASSERT_EQ(matrix->entries.size(), 26u * 26u);
    for (const auto& [cell, added] : matrix->entries) {
        // One entry for each cell, even for (5, 5), which has both background and foreground art.
        EXPECT_EQ(added, (std::vector<std::pair<int, float>>{{2, 1.0f}})) << cell.first << ", " << cell.second;
    }
    // Tiles that no handler takes are logged as errors, so this also proves that filler such as
    // CharacterEmpty_200, House_181 and Tank_Grey_303 is used up.
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 0u);
}

// The art pass repeats itself on tiles as they were at its last pass: the layers and the tiles
// left for the entity pass are what a walk through every cell leaves, and tiles that differ get
// that walk.
TEST_F(MapBuilding, ArtPassOnRestoredTilesLeavesWhatAFullPassLeaves) {
    Put(*ground, 0, 0, TileType::BG_3);
    Put(*things, 0, 1, TileType::FG_131);
    Put(*ground, 5, 5, TileType::BG_20);
    Put(*things, 5, 5, TileType::FG_150);
    Put(*things, 2, 3, TileType::SoftBlock_40);
    Put(*aux, 2, 3, TileType::SoftBlock_60);
    auto& tilemap = engine::GameObject::Create("LevelMap").AddComponent<Orvane::Tilemap>(group);
    Orvane::TileManager tiles(tilemap);
    // One processor serves all passes below, since what it remembers from its last pass is what
    // this test exercises.
    TilemapProcessor art(0, 0);
    // Each pass makes a new pair of layer entities; the latest pair shows that pass.
    auto pass = [&](Orvane::TileManager& on) {
        Orvane::TileProcessorExtensions::Process(art, locator, on);
        const engine::TilemapLayer& background = Live<BackgroundTilemap>().back()->TileMap();
        const engine::TilemapLayer& foreground = Live<ForegroundTilemap>().back()->TileMap();
        std::vector<std::string> cells;
        for (int x = 0; x < on.Width(); ++x) {
            for (int y = 0; y < on.Height(); ++y) {
                std::string line = std::to_string(x) + "," + std::to_string(y) + " bg " +
                                   std::to_string(background.GetWord(x, y)) + " fg " +
                                   std::to_string(foreground.GetWord(x, y)) + " left";
                for (const Orvane::ITileData* tile : on.GetTileData(x, y)) line += " " + std::to_string(tile->TileId());
                cells.push_back(std::move(line));
            }
        }
        return cells;
    };

    const std::vector<std::string> walked = pass(tiles);
    // x is the outer loop, so cell (x, y) is at x * 26 + y; (2, 3) is entry 55.
    const std::string& block = walked[2 * 26 + 3];
    // The BG_0 under the block is gone from the list, since the pass took it for the background.
    EXPECT_EQ(block.substr(block.find(" left")), " left 40 60") << "blocks are left for the entity pass";
    // The pass takes art tiles out of the manager. Without restoring them the next pass would find
    // only the leftovers.
    tiles.Restore();
    EXPECT_EQ(pass(tiles), walked) << "repeated on the restored tiles";
    tiles.Restore();
    EXPECT_EQ(pass(tiles), walked) << "and again";
    // A new manager starts with all the tiles of the map and needs no restoring, yet the same
    // processor must give the same result.
    Orvane::TileManager other(tilemap);
    EXPECT_EQ(pass(other), walked) << "another manager of the same map";

    // Tiles that differ from the last pass's: the ground art of (0, 0) is gone before the pass.
    tiles.Restore();
    // BG_3 was the only tile at (0, 0), so the cell is now empty. Its background word and its
    // foreground word must both be the empty one, with nothing left over.
    tiles.ClearTileData(0, 0, tiles.GetTileData(0, 0).front());
    std::vector<std::string> expected = walked;
    // Entry 0 is cell (0, 0); the other entries stay as they were, so the change must not spread.
    expected[0] =
        "0,0 bg " + std::to_string(engine::EmptyTileWord) + " fg " + std::to_string(engine::EmptyTileWord) + " left";
    EXPECT_EQ(pass(tiles), expected);
    tiles.Restore();
    // The changed pass must leave nothing behind: with BG_3 back, the first result returns in
    // full.
    EXPECT_EQ(pass(tiles), walked) << "restored after a changed pass";
}

// Three kinds of odd cell are painted beside a valid spawn point. Two are logged as errors and one
// passes silently, and the hero must be placed all the same.
TEST_F(MapBuilding, FaultsInTheMapAreReportedAndTheBuildGoesOn) {
    Put(*things, 1, 1, TileType::Bomb);  // no handler takes it
    Put(*things, 2, 2, TileType::SoftBlock_41);
    Put(*aux, 2, 2, TileType::SoftBlock_41);  // the same id twice in a cell
    Put(*things, 3, 3, TileType::SoftBlock_42);
    Put(*aux, 3, 3, TileType::SoftBlock_43);
    // This replaces the ground's BG_0, so the cell holds three block tiles and no art.
    Put(*ground, 3, 3, TileType::SoftBlock_44);  // three block tiles: no block, no report
    Put(*things, 8, 0, TileType::CharacterSpawn);
    engine::ConsoleCapture console;
    Build();
    // The filler tiles are absent here, so the position follows from the spawn tile alone.
    EXPECT_EQ(hero->position, (engine::Vector2{8.5f, 0.5f}));
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Duplicate tile: 41 [2, 2]"));
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Tile not handled: id=310 [x=1, y=1]"));
    // Only (2, 2) yields a block: the repeated tile is reported but still used as its second look,
    // while (3, 3) yields none.
    EXPECT_EQ(map->blocks.size(), 1u);
    EXPECT_EQ(map->blocks.at({2, 2}).aux, TileType::SoftBlock_41);
    // Exactly the two errors above, so the cell with three block tiles logged none.
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
