// The shipped story levels: each one in the catalogue loads with its tile map and is laid out so
// that map building can make a playable level of it (hero start, base, free spawn squares, the
// base's wall cells left to the base, only tiles that some handler takes), and the levels get
// harder in turn.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/config/ConfigReader.h"
#include "gameplay/config/GameplayConfigLoader.h"
#include "gameplay/contracts/BoosterType.h"
#include "gameplay/contracts/CharacterSkin.h"
#include "gameplay/enemies/MonsterSkin.h"
#include "gameplay/enemies/strategies/BehaviorStrategyRegistry.h"
#include "gameplay/enemies/strategies/IBehaviorStrategy.h"
#include "gameplay/world/IBulletConfig.h"
#include "gameplay/world/TileType.h"
#include "platform/anim/SkeletonData.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/tilemap/TiledMapLoader.h"
#include "platform/tilemap/TilemapGroup.h"
#include "platform/core/Json.h"

namespace App {
namespace {

namespace fs = std::filesystem;

constexpr int MapSize = 26;

// Strategy kinds are built elsewhere; loading needs a reader for each kind the enemy files name.
class StandInStrategy final : public IBehaviorStrategy {
public:
    std::shared_ptr<IBehaviorStrategy> CloneWith(Orvane::IServiceLocator&) const override {
        return std::make_shared<StandInStrategy>();
    }
    void Process(IMonster&, float) override {}
};

void RegisterStandInStrategies() {
    auto standIn = [](const std::string& tag, std::function<void(const engine::Json&, ConfigReader&)> read) {
        if (BehaviorStrategyRegistry::IsRegistered(tag)) {
            return;
        }
        BehaviorStrategyRegistry::Register(tag, [read](const engine::Json& data, ConfigReader& reader) {
            read(data, reader);
            return std::make_shared<StandInStrategy>();
        });
    };
    auto none = [](const engine::Json&, ConfigReader&) {};
    for (const char* tag : {"BounceStrategy", "RandomMoveStrategy", "ChaseStrategy", "AttackStrategy"}) {
        standIn(tag, none);
    }
    standIn("SpawnStrategy", [](const engine::Json& data, ConfigReader& reader) {
        MonsterSkin skin = MonsterSkin::Grey;
        if (reader.Required(data, "spawnSkin", skin)) {
            reader.NeedMonsterSkin("spawnSkin", skin);
        }
    });
    standIn("CompositeStrategy", [](const engine::Json& data, ConfigReader& reader) {
        if (const engine::Json* items = reader.RequiredArray(data, "items")) {
            for (std::size_t i = 0; i < items->size(); ++i) {
                reader.ReadStrategy((*items)[i], reader.ElementPath("items", i));
            }
        }
    });
}

bool InRange(int id, int from, int to) { return id >= from && id <= to; }
bool IsBackground(int id) { return InRange(id, 0, 13) || InRange(id, 20, 33); }
bool IsForeground(int id) { return InRange(id, 130, 139) || InRange(id, 150, 159); }
bool IsSoft(int id) { return InRange(id, 40, 49) || InRange(id, 60, 69); }
bool IsHard(int id) { return InRange(id, 80, 83) || InRange(id, 100, 103); }

// The ids that map building has a handler for: art, hero start and its companions, blocks, enemy
// anchors and companions, water, the base and its companions.
bool IsHandled(int id) {
    static const std::set<int> common = [] {
        std::set<int> ids{220, 201, 200, 221, 120, 121, 122, 123, 140, 141, 142, 143, 160, 161, 162, 163,
                          181, 182, 183, 301, 303, 305, 307, 309, 300, 302, 304, 306, 308, 365, 180};
        for (int id = 280; id <= 289; ++id) ids.insert(id);
        return ids;
    }();
    return IsBackground(id) || IsForeground(id) || IsSoft(id) || IsHard(id) || common.contains(id);
}

using Cell = std::pair<int, int>;

// The ids of a map's cells over all layers, and which layer each came from.
struct MapCells {
    std::map<Cell, std::vector<int>> ids;
    std::map<Cell, std::vector<std::string>> layers;

    [[nodiscard]] const std::vector<int>& At(int x, int y) const {
        static const std::vector<int> none;
        auto it = ids.find({x, y});
        return it == ids.end() ? none : it->second;
    }
    [[nodiscard]] bool Holds(int x, int y, int id) const {
        const auto& here = At(x, y);
        return std::find(here.begin(), here.end(), id) != here.end();
    }
    // Ids that make something in map building (all but the art).
    [[nodiscard]] std::vector<int> ThingsAt(int x, int y) const {
        std::vector<int> things;
        for (int id : At(x, y)) {
            if (!IsBackground(id) && !IsForeground(id)) things.push_back(id);
        }
        return things;
    }
    [[nodiscard]] std::vector<Cell> CellsOf(int id) const {
        std::vector<Cell> found;
        for (const auto& [cell, here] : ids) {
            for (int v : here) {
                if (v == id) found.push_back(cell);
            }
        }
        return found;
    }
};

MapCells ReadCells(const engine::TilemapGroup& map) {
    MapCells cells;
    for (const auto& layer : map.Layers()) {
        const engine::CellBounds& b = layer->Bounds();
        for (int y = b.MinY(); y <= b.MaxY(); ++y) {
            for (int x = b.MinX(); x <= b.MaxX(); ++x) {
                if (std::optional<int> id = layer->GetTileId(x, y)) {
                    cells.ids[{x, y}].push_back(*id);
                    cells.layers[{x, y}].push_back(layer->Name());
                }
            }
        }
    }
    return cells;
}

// A thing of w x h cells anchored at (x, y): ids[row][column], row 0 the anchor's row.
template <std::size_t W, std::size_t H>
void ExpectThing(const MapCells& cells, int x, int y, const std::array<std::array<int, W>, H>& ids,
                 const std::string& what) {
    for (std::size_t row = 0; row < H; ++row) {
        for (std::size_t col = 0; col < W; ++col) {
            const int cx = x + static_cast<int>(col), cy = y + static_cast<int>(row);
            EXPECT_TRUE(cells.Holds(cx, cy, ids[row][col])) << what << " at (" << x << ", " << y << ") lacks tile "
                                                            << ids[row][col] << " in (" << cx << ", " << cy << ")";
        }
    }
}

struct TankTiles {
    int anchor;
    std::array<std::array<int, 2>, 2> ids;
};
constexpr TankTiles Tanks[] = {
    {300, {{{300, 301}, {280, 281}}}}, {302, {{{302, 303}, {282, 283}}}}, {304, {{{304, 305}, {284, 285}}}},
    {306, {{{306, 307}, {286, 287}}}}, {308, {{{308, 309}, {288, 289}}}},
};

// The base's protective wall cells, whatever the map.
constexpr Cell WallCells[] = {{10, 0}, {10, 1}, {10, 2}, {10, 3}, {10, 4}, {11, 4}, {12, 4},
                              {13, 4}, {14, 4}, {15, 0}, {15, 1}, {15, 2}, {15, 3}, {15, 4}};
// Lower-left cells of the three 2 x 2 squares where queued enemies come in.
constexpr Cell SpawnSquares[] = {{0, 24}, {12, 24}, {24, 24}};

class StoryLevelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterStandInStrategies();
        _loader = std::make_unique<GameplayConfigLoader>(fs::path(TANKS_ASSET_DIR));
    }
    static void TearDownTestSuite() { _loader.reset(); }

    static const GameplayConfigLoadResult& Loaded() { return _loader->Load(); }

    static std::vector<std::shared_ptr<const LevelConfig>> Levels() {
        const auto& result = Loaded();
        return result.assets ? result.assets->StoryLevelConfigs() : std::vector<std::shared_ptr<const LevelConfig>>{};
    }

    static inline std::unique_ptr<GameplayConfigLoader> _loader;
};

TEST_F(StoryLevelsTest, TheCatalogueListsFiveLevelsThatLoadClean) {
    const auto& result = Loaded();
    for (const auto& problem : result.problems) {
        ADD_FAILURE() << problem.file << " " << problem.field << ": " << problem.message;
    }
    ASSERT_TRUE(result.Ok());
    EXPECT_GE(Levels().size(), 5u);
    for (const auto& level : Levels()) {
        ASSERT_NE(level->TileMap(), nullptr) << level->AssetName();
        // The map file on its own, as the map loader reads it.
        EXPECT_NO_THROW((void)engine::TiledMapLoader::LoadFile(fs::path(TANKS_ASSET_DIR) / level->TileMap()->Name()));
        EXPECT_GT(level->TotalMonster(), 0) << level->AssetName();
    }
}

TEST_F(StoryLevelsTest, EveryLevelIsWellFormedForMapBuilding) {
    for (const auto& level : Levels()) {
        SCOPED_TRACE(level->AssetName());
        const engine::TilemapGroup& map = *level->TileMap();
        for (const auto& layer : map.Layers()) {
            EXPECT_EQ(layer->Bounds(), (engine::CellBounds{0, 0, MapSize, MapSize})) << layer->Name();
        }
        const MapCells cells = ReadCells(map);

        for (const auto& [cell, here] : cells.ids) {
            const auto [x, y] = cell;
            std::set<int> seen;
            int soft = 0, hard = 0;
            for (int id : here) {
                EXPECT_TRUE(IsHandled(id)) << "tile " << id << " in (" << x << ", " << y << ") has no handler";
                EXPECT_TRUE(seen.insert(id).second) << "tile " << id << " twice in (" << x << ", " << y << ")";
                soft += IsSoft(id);
                hard += IsHard(id);
            }
            // One block per cell at most: a soft block of one or two skins, or one hard block.
            EXPECT_TRUE((hard == 0 && soft <= 2) || (hard == 1 && soft == 0))
                << "(" << x << ", " << y << ") holds " << soft << " soft and " << hard << " hard tiles";
        }
        // Every cell has ground under it, and the art sits in the layers drawn for it.
        for (int y = 0; y < MapSize; ++y) {
            for (int x = 0; x < MapSize; ++x) {
                const auto& here = cells.At(x, y);
                EXPECT_EQ(std::count_if(here.begin(), here.end(), IsBackground), 1)
                    << "ground of (" << x << ", " << y << ")";
            }
        }
        for (const auto& [cell, here] : cells.ids) {
            for (std::size_t i = 0; i < here.size(); ++i) {
                const std::string& layer = cells.layers.at(cell)[i];
                if (IsBackground(here[i])) {
                    EXPECT_EQ(layer, "Ground");
                } else if (IsForeground(here[i])) {
                    EXPECT_EQ(layer, "Foreground");
                }
            }
        }

        // The hero starts on (8, 0), which puts it at (8.5, 0.5).
        EXPECT_EQ(cells.CellsOf(220), (std::vector<Cell>{{8, 0}}));
        ExpectThing<2, 2>(cells, 8, 0, {{{220, 221}, {200, 201}}}, "hero start");
        for (int id : {200, 201, 221}) EXPECT_EQ(cells.CellsOf(id).size(), 1u) << "hero companion " << id;

        // The base over cells 11-14 by 0-3, where its wall expects it.
        EXPECT_EQ(cells.CellsOf(180), (std::vector<Cell>{{11, 0}}));
        ExpectThing<4, 4>(cells, 11, 0,
                          {{{180, 181, 182, 183}, {160, 161, 162, 163}, {140, 141, 142, 143}, {120, 121, 122, 123}}},
                          "base");
        for (int id : {120, 121, 122, 123, 140, 141, 142, 143, 160, 161, 162, 163, 181, 182, 183}) {
            EXPECT_EQ(cells.CellsOf(id).size(), 1u) << "base companion " << id;
        }

        // Enemies drawn on the map: each anchor with its three companions, no stray companion.
        for (const TankTiles& tank : Tanks) {
            const auto anchors = cells.CellsOf(tank.anchor);
            for (const auto& [x, y] : anchors) {
                ExpectThing<2, 2>(cells, x, y, tank.ids, "tank " + std::to_string(tank.anchor));
            }
            for (int id : {tank.ids[0][1], tank.ids[1][0], tank.ids[1][1]}) {
                EXPECT_EQ(cells.CellsOf(id).size(), anchors.size()) << "companion " << id;
            }
        }
        // Nothing but the thing itself in the cells of the hero start, the base and map tanks.
        for (const auto& [cell, here] : cells.ids) {
            const auto things = cells.ThingsAt(cell.first, cell.second);
            EXPECT_LE(things.size(), 2u);
            if (things.size() == 2) {
                EXPECT_TRUE(IsSoft(things[0]) && IsSoft(things[1])) << "(" << cell.first << ", " << cell.second << ")";
            }
        }

        // Queued enemies come in on the top edge: those squares hold no block, water or tank.
        for (const auto& [sx, sy] : SpawnSquares) {
            for (int dx = 0; dx < 2; ++dx) {
                for (int dy = 0; dy < 2; ++dy) {
                    EXPECT_TRUE(cells.ThingsAt(sx + dx, sy + dy).empty())
                        << "spawn cell (" << sx + dx << ", " << sy + dy << ")";
                }
            }
        }
        // The base builds its own wall on these cells once the tiles are placed, so they stay
        // empty; only (10, 0), placed before the base, may hold a block, which the base then keeps.
        for (const auto& [x, y] : WallCells) {
            const auto things = cells.ThingsAt(x, y);
            if (x == 10 && y == 0) {
                for (int id : things) EXPECT_TRUE(IsSoft(id) || IsHard(id)) << "wall cell (10, 0) holds tile " << id;
            } else {
                EXPECT_TRUE(things.empty()) << "wall cell (" << x << ", " << y << ") holds tile " << things.front();
            }
        }
    }
}

// A tank (2 x 2 cells) can get from the hero's start to every spawn square without crossing steel
// or the base, so no enemy is walled in and no part of the field is shut off by unbreakable tiles.
TEST_F(StoryLevelsTest, SpawnSquaresAreReachableWithoutCrossingSteel) {
    for (const auto& level : Levels()) {
        SCOPED_TRACE(level->AssetName());
        const MapCells cells = ReadCells(*level->TileMap());
        auto solid = [&](int x, int y) {
            for (int id : cells.ThingsAt(x, y)) {
                if (IsHard(id) || InRange(id, 120, 183)) return true;
            }
            return false;
        };
        auto fits = [&](int x, int y) {
            return x >= 0 && y >= 0 && x + 1 < MapSize && y + 1 < MapSize && !solid(x, y) && !solid(x + 1, y) &&
                   !solid(x, y + 1) && !solid(x + 1, y + 1);
        };
        std::set<Cell> seen{{8, 0}};
        std::deque<Cell> open{{8, 0}};
        while (!open.empty()) {
            const auto [x, y] = open.front();
            open.pop_front();
            for (const Cell& next : {Cell{x + 1, y}, Cell{x - 1, y}, Cell{x, y + 1}, Cell{x, y - 1}}) {
                if (fits(next.first, next.second) && seen.insert(next).second) open.push_back(next);
            }
        }
        for (const Cell& square : SpawnSquares) {
            EXPECT_TRUE(seen.contains(square)) << "spawn square at (" << square.first << ", " << square.second << ")";
        }
    }
}

// Later levels bring more enemies, tougher ones, and less time for each.
TEST_F(StoryLevelsTest, LevelsGrowHarderInTurn) {
    const auto levels = Levels();
    auto toughness = [](const LevelConfig& level) {
        int total = 0;
        for (const auto& entry : level.Entries()) total += entry.count * entry.config->Health();
        return total;
    };
    for (std::size_t i = 1; i < levels.size(); ++i) {
        const LevelConfig& before = *levels[i - 1];
        const LevelConfig& after = *levels[i];
        SCOPED_TRACE(after.AssetName());
        EXPECT_GE(after.TotalMonster(), before.TotalMonster());
        EXPECT_GT(toughness(after), toughness(before));
        EXPECT_LE(after.Duration() / after.TotalMonster(), before.Duration() / before.TotalMonster());
    }
}

// Every tile a level shows has art in the tile atlas (tile id N is the sprite "N").
TEST_F(StoryLevelsTest, TheTileAtlasDrawsEveryTileTheLevelsUse) {
    const auto atlas = engine::SpriteAtlas::Load(fs::path(TANKS_ASSET_DIR) / "sprites" / "tiles.json");
    for (const auto& level : Levels()) {
        std::set<int> missing;
        for (const auto& [cell, here] : ReadCells(*level->TileMap()).ids) {
            for (int id : here) {
                if (atlas->Find(std::to_string(id)) == nullptr) missing.insert(id);
            }
        }
        EXPECT_TRUE(missing.empty()) << level->AssetName() << ": first missing id " << *missing.begin();
    }
}

// The free sprites have a look for every value of the kinds they stand for, and the tank
// skeletons a skin for every hero and enemy skin, so no value of those enumerations shows nothing.
TEST(ShippedArtTest, EverySkinBulletBoosterAndEffectHasItsSprites) {
    const auto units = engine::SpriteAtlas::Load(fs::path(TANKS_ASSET_DIR) / "sprites" / "units.json");
    std::vector<std::string> names;
    for (const auto& [value, name] : CharacterSkinNames) {
        for (const char* frame : {"_0", "_1"}) names.push_back("tank_hero_" + std::string(name) + frame);
    }
    for (const auto& [value, name] : BulletSkinNames) names.push_back("bullet_" + std::string(name));
    for (const auto& [value, name] : BoosterTypeNames) names.push_back("booster_" + std::string(name));
    for (int frame = 0; frame < 6; ++frame) names.push_back("explosion_" + std::to_string(frame));
    for (int frame = 0; frame < 4; ++frame) {
        names.push_back("spawn_" + std::to_string(frame));
        names.push_back("hit_" + std::to_string(frame));
    }
    for (const char* name : {"shield_0", "shield_1", "bullet", "base"}) names.emplace_back(name);
    for (const auto& name : names) {
        EXPECT_NE(units->Find(name), nullptr) << name;
    }

    const auto hero = engine::SkeletonData::Load(fs::path(TANKS_ASSET_DIR) / "skeletons" / "hero_tank.json");
    for (const auto& [value, name] : CharacterSkinNames) {
        EXPECT_NE(hero->FindSkin(name), nullptr) << "hero skin " << name;
    }
    const auto enemy = engine::SkeletonData::Load(fs::path(TANKS_ASSET_DIR) / "skeletons" / "enemy_tank.json");
    for (const auto& [value, name] : MonsterSkinNames) {
        EXPECT_NE(enemy->FindSkin(name), nullptr) << "enemy skin " << name;
    }
}

}  // namespace
}  // namespace App
