#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "kit/grid/IMatrix.h"
#include "kit/grid/Vector2IntMatrixComparer.h"
#include "kit/paths/IPathFinder.h"

namespace Orvane {

// Costs from an all-pairs table of the matrix, built by the first Process and never again (later
// matrix changes are not seen); a step costs 1 plus the matrix cost of the cell entered. Answers
// no paths. Memory is n x n floats for n passable cells. The matrix must outlive the finder.
class FloydWarshallPathFinder final : public IPathFinder {
public:
    FloydWarshallPathFinder(IMatrix& matrix, int mask);

    // Destinations are ignored: every cost is in the table. Throws std::out_of_range when a cell
    // touching the source is not in the table.
    void Process(engine::Vector2 source, std::span<const Cell> destinations) override;
    // The cheapest cost from the source to the cell; -1 when no cell touching the source reaches
    // it. Throws std::out_of_range for a cell that was not a passable cell of the matrix when the
    // table was built.
    [[nodiscard]] float GetCost(Cell position) override;
    // Always throws std::logic_error: this finder keeps no paths.
    [[nodiscard]] std::optional<Path> Trace(Cell position) override;

private:
    struct SourceCell {
        Cell cell;
        std::size_t index;
        float distance;
        float cellCost;
    };

    void Build();
    [[nodiscard]] std::size_t IndexOf(Cell cell) const;
    [[nodiscard]] float& At(std::size_t row, std::size_t column) { return _costs[row * _count + column]; }

    IMatrix& _matrix;
    int _mask;
    std::vector<SourceCell> _sources;
    bool _initialized = false;
    std::unordered_map<Cell, std::size_t, Internal::Vector2IntMatrixComparer, Internal::Vector2IntMatrixComparer>
        _vertexIndices;
    std::size_t _count = 0;
    std::vector<float> _costs;  // row-major _count x _count
};

}  // namespace Orvane
