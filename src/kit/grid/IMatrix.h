#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/common/Cell.h"
#include "platform/core/Vector.h"

namespace Orvane {

// The answer of a cost query: whether the cell can be entered with the caller's mask and, when it
// can, the sum of its blocks' costs (0 when it cannot).
struct MatrixCost {
    bool passable = true;
    float cost = 0.0f;

    friend constexpr bool operator==(const MatrixCost&, const MatrixCost&) = default;
};

// A reachable cell with the cost of entering it.
struct CellCost {
    Cell cell;
    float cost = 0.0f;

    friend constexpr bool operator==(const CellCost&, const CellCost&) = default;
};

// Where a segment first meets a blocked cell, as a multiple of (to - from); fraction is 0 when
// nothing was hit.
struct RaycastHit {
    bool hit = false;
    float fraction = 0.0f;

    friend constexpr bool operator==(const RaycastHit&, const RaycastHit&) = default;
};

// The neighbour array of a cell for one mask. It is shared with the matrix's cache and never
// changed once made, so a caller may keep it; a later change of the matrix makes a new one.
using NeighborList = std::vector<CellCost>;
using NeighborListPtr = std::shared_ptr<const NeighborList>;

// The grid cost model of a level: cells holding blocks of a mask (a kind of obstacle or ground)
// and a cost. A cell is passable for a caller's mask when every block's mask lies inside it, and
// then costs the sum of its blocks' costs. Main thread only.
class IMatrix {
public:
    using ServiceInterface = IMatrix;
    static constexpr std::string_view ServiceName = "Orvane.IMatrix";

    virtual ~IMatrix() = default;

    [[nodiscard]] virtual int Width() const = 0;
    [[nodiscard]] virtual int Height() const = 0;

    // Adds a block and answers its id; ids start at 0 and are never reused. The cell is not
    // tested against the bounds.
    virtual int AddBlock(Cell position, int mask, float cost) = 0;
    // Removes a block by id; false when it was already removed. Throws std::out_of_range for an
    // id this matrix never issued.
    virtual bool RemoveBlock(int id) = 0;
    // Removes every block of a cell.
    virtual void RemoveBlock(Cell position) = 0;
    // A one-way extra neighbour: `to` is offered among the neighbours of `from` from now on.
    virtual void Link(Cell from, Cell to) = 0;

    // Cached per cell and mask until a block of the cell changes.
    [[nodiscard]] virtual MatrixCost GetCost(Cell position, int mask) = 0;
    // The passable neighbours inside the bounds (left, right, up, down), then the passable linked
    // cells in link order, each with its cost. Cached per cell and mask; see NeighborList.
    [[nodiscard]] virtual NeighborListPtr GetNeighborPositions(Cell position, int mask) = 0;
    // The first cell along the segment that is not passable for mask or costs more than maxCost.
    // Cell (x, y) is the square [x - 0.5, x + 0.5] x [y - 0.5, y + 0.5]. A blocked start answers a
    // fraction of 0 or less. Throws std::out_of_range for positions that are not finite.
    [[nodiscard]] virtual RaycastHit Raycast(engine::Vector2 from, engine::Vector2 to, int mask, float maxCost) = 0;
};

}  // namespace Orvane
