#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "kit/tiles/ITileManager.h"
#include "kit/tiles/TileData.h"

namespace engine {
class TilemapLayer;
}

namespace Orvane {

class ITilemap;

// Reads every layer of a tile map once and keeps, for each cell of the layers' combined trimmed
// area, the non-empty tiles found there in layer order. Later changes to the layers are not seen.
//
// A map without layers gives an empty area (logged as a console error). An area wider or taller
// than MaxExtent cells is refused with std::length_error.
class TileManager final : public ITileManager {
public:
    static constexpr int MaxExtent = 65536;

    explicit TileManager(const ITilemap& tilemap);

    [[nodiscard]] int Width() const override { return _width; }
    [[nodiscard]] int Height() const override { return _height; }
    [[nodiscard]] float GridSize() const override { return 1.0f; }
    [[nodiscard]] const TileList& GetTileData(int x, int y) const override;
    void ClearTileData(int x, int y, const ITileData* data) override;
    // Puts back every tile the constructor read, in its place and order, as if the manager were
    // just made from the same map; the cell lists keep their memory. For rebuilding one level.
    void Restore();
    // Names the state of the tiles for a pass that keeps what it did to one state: the same number
    // whenever the manager is as made (or restored), a number no other manager has, and 0 once a
    // tile has been cleared since.
    [[nodiscard]] std::uint64_t State() const noexcept { return _state; }

    // The area's lowest column and row in layer coordinates.
    [[nodiscard]] int MinX() const noexcept { return _minX; }
    [[nodiscard]] int MinY() const noexcept { return _minY; }

private:
    [[nodiscard]] std::size_t Index(int x, int y) const;

    std::vector<TileList> _tiles;  // cell (x, y) at x * _height + y
    // What the constructor read, for Restore: the tiles of every cell in cell order, and where
    // each cell's run ends in it.
    std::vector<const ITileData*> _initial;
    std::vector<std::size_t> _initialEnds;
    std::vector<engine::TilemapLayer*> _tilemaps;
    int _minX = 0;
    int _maxX = -1;
    int _minY = 0;
    int _maxY = -1;
    int _width = 0;
    int _height = 0;
    std::vector<int> _tilesetOffsets;
    std::deque<TileData> _storage;  // owns the tiles the lists point at; a deque never moves them
    std::uint64_t _pristine = 0;    // this manager's number for its tiles as read
    std::uint64_t _state = 0;
};

}  // namespace Orvane
