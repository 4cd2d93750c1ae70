#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "kit/grid/IMatrix.h"
#include "kit/paths/CellTable.h"
#include "kit/paths/HeapPriorityQueue.h"
#include "kit/paths/IPathFinder.h"

namespace Orvane {

// A breadth-first search in which every step after the seed costs 1 whatever the cells' matrix
// costs (the mask alone decides which cells can be entered); a seed costs its straight distance.
// While successive searches start from the same source (within 1e-10 squared), it keeps its tables
// and frontier and only expands further as newly asked destinations need. The matrix must outlive
// the finder. Main thread only.
class BfsPathFinder final : public IPathFinder {
public:
    BfsPathFinder(IMatrix& matrix, int mask);

    void Process(engine::Vector2 source, std::span<const Cell> destinations) override;
    // Throws std::out_of_range for a cell without a cost.
    [[nodiscard]] float GetCost(Cell position) override;
    [[nodiscard]] std::optional<Path> Trace(Cell position) override;

private:
    void Expand();

    IMatrix& _matrix;
    int _mask;
    Internal::CellSet _pendingDestinations;
    std::size_t _pendingCount = 0;
    Internal::CellTable<float> _costs;
    Internal::CellTable<Cell> _parents;
    Internal::CellSet _sourceChildren;
    HeapPriorityQueue<Cell, Internal::Vector2IntMatrixComparer, Internal::CellIndexMap> _priorityQueue;
    std::deque<Cell> _queue;
    Path _trace;
    std::optional<engine::Vector2> _source;
    engine::Vector2 _currentSource{};
};

}  // namespace Orvane
