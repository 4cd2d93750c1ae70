#pragma once

namespace engine {
class TilemapLayer;
}

namespace Orvane {

// Where a layer's tiles lie within its bounds.
struct TilemapExtensions {
    // The cell holds a tile (its word is neither all ones nor an empty tile).
    [[nodiscard]] static bool HasData(const engine::TilemapLayer& layer, int x, int y);
    // Some row of the bounds holds a tile in column x; some column holds one in row y.
    [[nodiscard]] static bool CheckColumnHasData(const engine::TilemapLayer& layer, int x);
    [[nodiscard]] static bool CheckRowHasData(const engine::TilemapLayer& layer, int y);
    // The lowest or highest column or row of the bounds holding a tile; for a layer without tiles
    // (or with empty bounds) the bounds' own lowest column, highest column, lowest row or
    // highest row.
    [[nodiscard]] static int GetTrimmedMinX(const engine::TilemapLayer& layer);
    [[nodiscard]] static int GetTrimmedMaxX(const engine::TilemapLayer& layer);
    [[nodiscard]] static int GetTrimmedMinY(const engine::TilemapLayer& layer);
    [[nodiscard]] static int GetTrimmedMaxY(const engine::TilemapLayer& layer);
};

}  // namespace Orvane
