#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/grid/IMatrix.h"
#include "kit/grid/Vector2IntMatrixComparer.h"

namespace Orvane {

// The level's grid cost matrix. Costs and neighbour arrays are cached per (cell, mask) and
// dropped locally when blocks change: a change at a cell drops that cell's costs and the
// neighbour arrays of its four adjacent cells (not its own, nor those of cells linked to it).
//
// Inside the bounds the caches of the first few masks asked are dense arrays indexed by cell, so
// a search asking the same cells many times pays an index instead of a hash lookup; other cells
// and further masks use hash tables.
class Matrix final : public IMatrix {
public:
    // A cached cost of one cell for one mask inside the bounds.
    struct CostSlot {
        enum State : std::uint8_t { Unknown = 0, Passable = 1, Blocked = 2 };
        float cost = 0.0f;
        State state = Unknown;
    };
    // The dense caches of one mask: slot y * Width + x for the cell (x, y) inside the bounds.
    struct Layer {
        int mask = 0;
        std::vector<CostSlot> costs;
        std::vector<NeighborListPtr> neighbors;  // made on the first neighbour question
    };

    // Neighbour offsets in the order the neighbour arrays list them: left, right, up, down.
    static constexpr std::array<Cell, 4> Directions{Cell{-1, 0}, Cell{1, 0}, Cell{0, 1}, Cell{0, -1}};

    Matrix(int width, int height);

    [[nodiscard]] int Width() const override { return _width; }
    [[nodiscard]] int Height() const override { return _height; }
    // A different value drops both caches entirely.
    void SetWidth(int width);
    void SetHeight(int height);
    // Back to a freshly made matrix of that size (no blocks or links, ids from 0 again), so a
    // level rebuilt in place keeps one matrix for everyone holding it.
    void Reset(int width, int height);

    int AddBlock(Cell position, int mask, float cost) override;
    // An id whose cell was emptied by RemoveBlock(Cell) answers false.
    bool RemoveBlock(int id) override;
    void RemoveBlock(Cell position) override;
    void Link(Cell from, Cell to) override;

    [[nodiscard]] MatrixCost GetCost(Cell position, int mask) override;
    [[nodiscard]] NeighborListPtr GetNeighborPositions(Cell position, int mask) override;
    [[nodiscard]] RaycastHit Raycast(engine::Vector2 from, engine::Vector2 to, int mask, float maxCost) override;

    // Drop the neighbour arrays of every cell of column x, or of row y, inside the bounds.
    void InvalidateRow(int x);
    void InvalidateColumn(int y);

    // A line test that crosses cell borders axis by axis, rounding to cells with ties to even.
    // Kept as an alternative to Raycast; nothing in the kit uses it.
    [[nodiscard]] RaycastHit RaycastNaive(engine::Vector2 from, engine::Vector2 to, int mask, float maxCost);

    // For the kit's path finders, which read costs straight from the dense caches instead of
    // through neighbour arrays. Null when the bounds are too large for dense caches or the mask is
    // beyond the few that get one. The layer lives until Width or Height changes.
    [[nodiscard]] Layer* DenseLayer(int mask);
    // The cost of the cell at slot index of layer, which must be inside the bounds; the same
    // answer as GetCost.
    [[nodiscard]] MatrixCost DenseCost(Layer& layer, std::size_t index) {
        const CostSlot slot = layer.costs[index];
        if (slot.state != CostSlot::Unknown) {
            return {slot.state == CostSlot::Passable, slot.cost};
        }
        return FillDenseCost(layer, index);
    }
    [[nodiscard]] bool IsInside(Cell position) const {
        return position.x >= 0 && position.y >= 0 && position.x < _width && position.y < _height;
    }
    [[nodiscard]] std::size_t DenseIndex(Cell position) const {
        return static_cast<std::size_t>(position.y) * static_cast<std::size_t>(_width) +
               static_cast<std::size_t>(position.x);
    }
    // Whether any cell has links; cells without links have neighbour arrays that always match
    // their adjacent cells' current costs.
    [[nodiscard]] bool HasLinks() const { return !_links.empty(); }

    // Cells beyond this many get no dense caches, and at most MaxDenseLayers masks get them.
    static constexpr std::int64_t MaxDenseCells = std::int64_t{1} << 20;
    static constexpr std::size_t MaxDenseLayers = 4;

private:
    struct Block {
        int id;
        int mask;
        float cost;
    };
    template <class V>
    using CellMap = std::unordered_map<Cell, V, Internal::Vector2IntMatrixComparer, Internal::Vector2IntMatrixComparer>;
    // Per cell only a few masks are ever asked, so a short list beats a second hash table.
    using CostCache = std::vector<std::pair<int, MatrixCost>>;
    using NeighborCache = std::vector<std::pair<int, NeighborListPtr>>;

    void Invalidate(Cell position);
    void ClearNeighborCache(Cell position);
    void ClearCaches();
    [[nodiscard]] MatrixCost ComputeCost(Cell position, int mask) const;
    [[nodiscard]] MatrixCost FillDenseCost(Layer& layer, std::size_t index);
    [[nodiscard]] NeighborListPtr MakeNeighbors(Cell position, int mask);
    [[nodiscard]] bool IsBlocked(Cell position, int mask, float maxCost);
    [[nodiscard]] RaycastHit CheckCollision(engine::Vector2 from, engine::Vector2 to, int mask, int axis,
                                            float maxCost);
    [[nodiscard]] RaycastHit TestSlash(engine::Vector2 from, engine::Vector2 to, int mask, int axis, int v,
                                       float maxCost);

    int _blockCounter = 0;
    int _width;
    int _height;
    CellMap<std::vector<Block>> _blocks;        // blocks of a cell in the order they were added
    std::vector<Cell> _idToPosition;            // indexed by block id
    CellMap<CostCache> _positionCosts;          // cells and masks without a dense layer
    CellMap<NeighborCache> _neighborPositions;  // likewise
    std::vector<std::unique_ptr<Layer>> _layers;
    bool _denseAllowed = false;
    std::unordered_map<Cell, std::vector<Cell>> _links;  // link targets in the order they were made
};

}  // namespace Orvane
