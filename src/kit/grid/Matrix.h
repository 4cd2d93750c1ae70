#pragma once

#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/grid/IMatrix.h"
#include "kit/grid/Vector2IntMatrixComparer.h"

namespace Orvane {

// The level's grid cost matrix. Costs and neighbour arrays are cached per (cell, mask) and
// dropped locally when blocks change: a change at a cell drops that cell's costs and the
// neighbour arrays of its four adjacent cells (not its own, nor those of cells linked to it).
class Matrix final : public IMatrix {
public:
    // Neighbour offsets in the order the neighbour arrays list them: left, right, up, down.
    static constexpr std::array<Cell, 4> Directions{Cell{-1, 0}, Cell{1, 0}, Cell{0, 1}, Cell{0, -1}};

    Matrix(int width, int height);

    [[nodiscard]] int Width() const override { return _width; }
    [[nodiscard]] int Height() const override { return _height; }
    // A different value drops both caches entirely.
    void SetWidth(int width);
    void SetHeight(int height);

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
    [[nodiscard]] bool IsBlocked(Cell position, int mask, float maxCost);
    [[nodiscard]] RaycastHit CheckCollision(engine::Vector2 from, engine::Vector2 to, int mask, int axis, float maxCost);
    [[nodiscard]] RaycastHit TestSlash(engine::Vector2 from, engine::Vector2 to, int mask, int axis, int v, float maxCost);

    int _blockCounter = 0;
    int _width;
    int _height;
    CellMap<std::vector<Block>> _blocks;    // blocks of a cell in the order they were added
    std::vector<Cell> _idToPosition;        // indexed by block id
    CellMap<CostCache> _positionCosts;
    CellMap<NeighborCache> _neighborPositions;
    std::unordered_map<Cell, std::vector<Cell>> _links; // link targets in the order they were made
};

} // namespace Orvane
