#pragma once

#include "kit/tiles/ITileData.h"

namespace Orvane {

// The tiles of a map's area, cell by cell. Cells are relative: (0, 0) is the lowest column and
// row of the area.
class ITileManager {
public:
    virtual ~ITileManager() = default;

    [[nodiscard]] virtual int Width() const = 0;
    [[nodiscard]] virtual int Height() const = 0;
    [[nodiscard]] virtual float GridSize() const = 0;
    // The live tile list of a cell: the same list on every call, shrinking as tiles are cleared.
    // Throws std::out_of_range for a cell outside [0, Width) x [0, Height).
    [[nodiscard]] virtual const TileList& GetTileData(int x, int y) const = 0;
    // Removes the first occurrence of that tile from the cell's list (nothing when absent).
    // Throws std::out_of_range like GetTileData.
    virtual void ClearTileData(int x, int y, const ITileData* data) = 0;
};

}  // namespace Orvane
