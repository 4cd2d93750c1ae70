/*
 * Reads a map's layers once, in the constructor, into per-cell lists of pointers to decoded tiles,
 * then serves and edits those lists. Restore refills them from a snapshot taken at the end of
 * construction, without reading the layers again. _state equals _pristine while the lists match
 * that snapshot and is 0 once a tile has been removed.
 */
#include "kit/tiles/TileManager.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "kit/tiles/ITilemap.h"
#include "kit/tiles/ITilesetOffset.h"
#include "kit/tiles/TilemapExtensions.h"
#include "platform/core/Console.h"
#include "platform/tilemap/TilemapLayer.h"

namespace Orvane {

TileManager::TileManager(const ITilemap& tilemap) : _tilemaps(tilemap.Tilemaps()) {
    static std::uint64_t managers = 0;
    // Counting starts at 1, so a pristine value differs from the 0 that ClearTileData sets, and
    // each manager gets its own.
    _pristine = ++managers;
    _state = _pristine;
    // Done before the offsets are collected, since _tilesetOffsets and _tilemaps are read with the
    // same index.
    std::erase(_tilemaps, nullptr);
    if (_tilemaps.empty()) {
        engine::Console::Error("Tile map has no layers");
        return;
    }

    // Seeded from the first layer, then widened to the box that encloses all layers.
    _minX = TilemapExtensions::GetTrimmedMinX(*_tilemaps.front());
    _maxX = TilemapExtensions::GetTrimmedMaxX(*_tilemaps.front());
    _minY = TilemapExtensions::GetTrimmedMinY(*_tilemaps.front());
    _maxY = TilemapExtensions::GetTrimmedMaxY(*_tilemaps.front());
    for (const engine::TilemapLayer* layer : _tilemaps) {
        _minX = std::min(_minX, TilemapExtensions::GetTrimmedMinX(*layer));
        _maxX = std::max(_maxX, TilemapExtensions::GetTrimmedMaxX(*layer));
        _minY = std::min(_minY, TilemapExtensions::GetTrimmedMinY(*layer));
        _maxY = std::max(_maxY, TilemapExtensions::GetTrimmedMaxY(*layer));
    }
    // Layers far apart could span more than an int; measure in 64 bits.
    const std::int64_t width = std::max<std::int64_t>(0, std::int64_t{_maxX} - _minX + 1);
    const std::int64_t height = std::max<std::int64_t>(0, std::int64_t{_maxY} - _minY + 1);
    // Must come before the casts to int and the width * height product below.
    if (width > MaxExtent || height > MaxExtent) {
        throw std::length_error("Tile map area of " + std::to_string(width) + " x " + std::to_string(height) +
                                " cells is larger than the tile pipeline handles");
    }
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);

    const ITilesetOffset* offsets = tilemap.TilesetOffset();
    _tilesetOffsets.reserve(_tilemaps.size());
    for (const engine::TilemapLayer* layer : _tilemaps) {
        _tilesetOffsets.push_back(offsets != nullptr ? offsets->GetOffset(layer->GetTileset().get())
                                                     : layer->TilesetOffset());
    }

    _tiles.resize(static_cast<std::size_t>(width * height));
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            TileList& cell = _tiles[Index(x, y)];
            for (std::size_t i = 0; i < _tilemaps.size(); ++i) {
                const engine::TileWord word = _tilemaps[i]->GetWord(_minX + x, _minY + y);
                if (word == engine::EmptyTileWord) {
                    continue;
                }
                // Cells keep the address of this element, so _storage must not move its elements
                // as it grows.
                const TileData& tile = _storage.emplace_back(word, _tilesetOffsets[i]);
                if (tile.IsEmpty()) {
                    _storage.pop_back();
                    continue;
                }
                cell.push_back(&tile);
            }
        }
    }
    _initialEnds.reserve(_tiles.size());
    for (const TileList& cell : _tiles) {
        _initial.insert(_initial.end(), cell.begin(), cell.end());
        // Each entry is the running total after a cell: cells with 2, 0 and 1 tiles give 2, 2, 3.
        _initialEnds.push_back(_initial.size());
    }
}

void TileManager::Restore() {
    if (_tilemaps.empty()) {
        engine::Console::Error("Tile map has no layers");  // as every build of such a map says
        return;
    }
    _state = _pristine;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        const std::size_t end = _initialEnds[i];
        // Refills the existing list object, so references from GetTileData stay valid. With ends
        // 2, 2, 3 the second cell gets the empty range from 2 to 2.
        _tiles[i].assign(_initial.begin() + static_cast<std::ptrdiff_t>(begin),
                         _initial.begin() + static_cast<std::ptrdiff_t>(end));
        begin = end;
    }
}

std::size_t TileManager::Index(int x, int y) const {
    if (x < 0 || x >= _width || y < 0 || y >= _height) {
        throw std::out_of_range("Tile cell [" + std::to_string(x) + ", " + std::to_string(y) + "] is outside the map");
    }
    // Cells of a column lie next to each other: with a height of 3, cell (2, 1) is at 2 * 3 + 1 =
    // 7.
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(_height) + static_cast<std::size_t>(y);
}

const TileList& TileManager::GetTileData(int x, int y) const { return _tiles[Index(x, y)]; }

void TileManager::ClearTileData(int x, int y, const ITileData* data) {
    TileList& cell = _tiles[Index(x, y)];
    if (const auto found = std::find(cell.begin(), cell.end(), data); found != cell.end()) {
        cell.erase(found);
        // Set only when a tile was really removed; clearing an absent one leaves the state as it
        // was.
        _state = 0;
    }
}

}  // namespace Orvane
