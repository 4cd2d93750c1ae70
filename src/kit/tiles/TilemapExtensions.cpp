/*
 * Finds the part of a layer's bounds that holds tiles by scanning whole columns or rows inward
 * from one edge. Each trimmed getter stops at the first line that CheckColumnHasData or
 * CheckRowHasData accepts, and both of those ask HasData cell by cell. Nothing is cached, so every
 * call reads the layer again.
 */
#include "kit/tiles/TilemapExtensions.h"

#include <cstdint>

#include "platform/tilemap/TilemapLayer.h"

namespace Orvane {

bool TilemapExtensions::HasData(const engine::TilemapLayer& layer, int x, int y) {
    const engine::TileWord word = layer.GetWord(x, y);
    // Two kinds of word mean no tile, so comparing with EmptyTileWord alone would count the other
    // kind as a tile.
    return word != engine::EmptyTileWord && !engine::TileCodec::IsEmpty(word);
}

bool TilemapExtensions::CheckColumnHasData(const engine::TilemapLayer& layer, int x) {
    const engine::CellBounds& bounds = layer.Bounds();
    // A 64-bit counter lets the loop end when the bounds reach the largest int, where an int
    // counter would overflow on its last step.
    for (std::int64_t y = bounds.MinY(); y <= bounds.MaxY(); ++y) {
        if (HasData(layer, x, static_cast<int>(y))) {
            return true;
        }
    }
    return false;
}

bool TilemapExtensions::CheckRowHasData(const engine::TilemapLayer& layer, int y) {
    const engine::CellBounds& bounds = layer.Bounds();
    for (std::int64_t x = bounds.MinX(); x <= bounds.MaxX(); ++x) {
        if (HasData(layer, static_cast<int>(x), y)) {
            return true;
        }
    }
    return false;
}

int TilemapExtensions::GetTrimmedMinX(const engine::TilemapLayer& layer) {
    const engine::CellBounds& bounds = layer.Bounds();
    // For bounds from column -2 to 5 with tiles in columns 0 and 3, this returns 0 and
    // GetTrimmedMaxX returns 3.
    for (std::int64_t x = bounds.MinX(); x <= bounds.MaxX(); ++x) {
        if (CheckColumnHasData(layer, static_cast<int>(x))) {
            return static_cast<int>(x);
        }
    }
    // Without tiles the getters together give back the full bounds, so their results alone do not
    // tell an empty layer from a filled one.
    return bounds.MinX();
}

int TilemapExtensions::GetTrimmedMaxX(const engine::TilemapLayer& layer) {
    const engine::CellBounds& bounds = layer.Bounds();
    for (std::int64_t x = bounds.MaxX(); x >= bounds.MinX(); --x) {
        if (CheckColumnHasData(layer, static_cast<int>(x))) {
            return static_cast<int>(x);
        }
    }
    return bounds.MaxX();
}

int TilemapExtensions::GetTrimmedMinY(const engine::TilemapLayer& layer) {
    const engine::CellBounds& bounds = layer.Bounds();
    for (std::int64_t y = bounds.MinY(); y <= bounds.MaxY(); ++y) {
        if (CheckRowHasData(layer, static_cast<int>(y))) {
            return static_cast<int>(y);
        }
    }
    return bounds.MinY();
}

int TilemapExtensions::GetTrimmedMaxY(const engine::TilemapLayer& layer) {
    const engine::CellBounds& bounds = layer.Bounds();
    for (std::int64_t y = bounds.MaxY(); y >= bounds.MinY(); --y) {
        if (CheckRowHasData(layer, static_cast<int>(y))) {
            return static_cast<int>(y);
        }
    }
    return bounds.MaxY();
}

}  // namespace Orvane
