/*
 * Walks a level's tile map and collects a sentence for each thing that would stop it from being
 * played. A missing map or one with too many cells ends the check at once, since the later steps
 * visit the whole extent. Otherwise one pass over the cells counts the starts and records the
 * bases, and then each base found is tested for room and for blocks in its way, so a single call
 * can report several problems.
 */
#include "game/LevelCheck.h"

#include <algorithm>
#include <array>
#include <utility>

#include "gameplay/config/ILevelConfig.h"
#include "gameplay/world/TileType.h"
#include "platform/tilemap/TilemapGroup.h"

namespace App {
namespace {

// Both ends of each range count: 83 is a block, 84 is not.
bool IsBlock(int id) {
    return (id >= 40 && id <= 49) || (id >= 60 && id <= 69) || (id >= 80 && id <= 83) || (id >= 100 && id <= 103);
}

// The base's own wall, relative to its anchor cell.
constexpr std::array<std::pair<int, int>, 14> WallOffsets{{
    {-1, 0},
    {-1, 1},
    {-1, 2},
    {-1, 3},
    {-1, 4},
    {0, 4},
    {1, 4},
    {2, 4},
    {3, 4},
    {4, 0},
    {4, 1},
    {4, 2},
    {4, 3},
    {4, 4},
}};

}  // namespace

std::vector<std::string> LevelCheck::Problems(const ILevelConfig& level) {
    std::vector<std::string> problems;
    const auto map = level.TileMap();
    if (map == nullptr || map->LayerCount() == 0) {
        problems.push_back("it has no tile map");
        return problems;
    }
    int starts = 0;
    std::vector<std::pair<int, int>> bases;
    // A cell passes as soon as one layer holds a matching tile; a layer with no tile there is
    // passed over.
    auto tileAt = [&](int x, int y, auto&& test) {
        for (const auto& layer : map->Layers()) {
            if (auto id = layer->GetTileId(x, y); id && test(*id)) return true;
        }
        return false;
    };
    // Every level start checks its map, so each cell's layers are read once for both marks.
    auto marksAt = [&](int x, int y, bool& start, bool& base) {
        // The marks are joined over the layers, so a start tile on two layers of the same cell
        // still counts as one start.
        start = false;
        base = false;
        for (const auto& layer : map->Layers()) {
            if (auto id = layer->GetTileId(x, y)) {
                start = start || *id == static_cast<int>(TileType::CharacterSpawn);
                base = base || *id == static_cast<int>(TileType::House_180);
            }
        }
    };
    // Layers may differ in size and offset, so the extent runs to the farthest right and top
    // edges: a layer at x 2 that is 10 wide gives a width of 12.
    int width = 0, height = 0;
    for (const auto& layer : map->Layers()) {
        const auto bounds = layer->Bounds();
        width = std::max(width, bounds.x + bounds.width);
        height = std::max(height, bounds.y + bounds.height);
    }
    // The product is taken in long long because two int sizes can overflow: 100000 x 100000 is
    // past the 32-bit range. A map of exactly MaxCells passes.
    if (static_cast<long long>(width) * height > MaxCells) {
        problems.push_back("its map is " + std::to_string(width) + " x " + std::to_string(height) +
                           " cells, more than the " + std::to_string(MaxCells) + " cells a level may have");
        return problems;
    }
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            bool start = false;
            bool base = false;
            marksAt(x, y, start, base);
            if (start) ++starts;
            if (base) bases.emplace_back(x, y);
        }
    }
    if (starts == 0) problems.push_back("it has no start cell (CharacterSpawn)");
    if (starts > 1) problems.push_back("it has " + std::to_string(starts) + " start cells");
    if (bases.empty()) problems.push_back("it has no base (House_180)");
    if (bases.size() > 1) problems.push_back("it has " + std::to_string(bases.size()) + " bases");
    for (const auto& [bx, by] : bases) {
        // The anchor is the lowest column and row of the base. On a map 26 wide an anchor at x 22
        // ends at column 25 and fits, while 23 would need column 26.
        if (bx + 3 >= width || by + 3 >= height)
            problems.push_back("its base at " + std::to_string(bx) + ", " + std::to_string(by) +
                               " does not fit the map");
        std::string cells;
        for (const auto& [dx, dy] : WallOffsets) {
            // The build walks rows upwards and cells rightwards: a block met before the base is
            // kept by it, one met after it would be a second block on the cell.
            const bool after = dy > 0 || dx > 0;
            // Of the listed offsets only (-1, 0) is let through, being in the anchor's row and
            // left of it. (-1, 1) is also to the left but a row higher, so it comes after the base
            // and is tested.
            if (after && tileAt(bx + dx, by + dy, IsBlock)) {
                cells += (cells.empty() ? "" : ", ") + std::string("(") + std::to_string(bx + dx) + ", " +
                         std::to_string(by + dy) + ")";
            }
        }
        if (!cells.empty()) problems.push_back("blocks stand on cells the base builds its wall on: " + cells);
    }
    return problems;
}

}  // namespace App
