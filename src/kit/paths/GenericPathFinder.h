#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "kit/grid/IMatrix.h"
#include "kit/grid/Matrix.h"
#include "kit/paths/CellTable.h"
#include "kit/paths/HeapPriorityQueue.h"
#include "kit/paths/IPathFinder.h"
#include "kit/paths/PathNodeTable.h"
#include "kit/paths/PathStrategy.h"
#include "kit/paths/ScoreStrategies.h"
#include "kit/paths/SlotHeap.h"

namespace Orvane {

// A best-first search on the grid cost matrix with a plug-in rule for a reached cell's cost and
// parent (grid steps, any-angle, lazy any-angle) and a plug-in heuristic. A step onto a cell costs
// 1 plus the cell's matrix cost, except that a destination's own cost is never charged; the first
// step from the continuous source costs the straight distance to the seed cell plus its cost. The
// search stops when the last destination is expanded, or when everything reachable is.
//
// Costs and parents are kept between searches and reset when a cell is first touched, so a search
// pays only for what it touches; Trace answers only about the latest search. Changes to the
// matrix between searches are seen. The matrix must outlive the finder. Main thread only.
class GenericPathFinder final : public IPathFinder, public Internal::IPathFinderInvoker {
public:
    // Grid steps with the mean Manhattan distance as heuristic.
    [[nodiscard]] static std::unique_ptr<IPathFinder> CreateAStar(IMatrix& matrix, int mask);
    // Any-angle steps (Lazy Theta* when useLazy) with the same heuristic. A line of sight may cross
    // cells costing up to raycastMaxCost; raycastOffset widens it into two parallel rays.
    [[nodiscard]] static std::unique_ptr<IPathFinder> CreateThetaStar(IMatrix& matrix, int mask, float raycastOffset,
                                                                      float raycastMaxCost, bool useLazy);

    void Process(engine::Vector2 source, std::span<const Cell> destinations) override;
    // The kept cost of the cell: from the latest search when it was closed there; otherwise what an
    // earlier search or a first touch left (3.4028235e38 for touched but never improved). Throws
    // std::out_of_range for a cell that never had one.
    [[nodiscard]] float GetCost(Cell position) override;
    // Nothing for a cell not expanded in the latest search.
    [[nodiscard]] std::optional<Path> Trace(Cell position) override;

    [[nodiscard]] engine::Vector2 Source() const override { return _source; }
    [[nodiscard]] std::span<const Cell> Destinations() const override { return _destinationList; }
    [[nodiscard]] bool IsDestination(Cell position) const override { return HasFlag(position, Destination); }
    [[nodiscard]] bool IsClosed(Cell position) const override { return HasFlag(position, Closed); }
    [[nodiscard]] NeighborListPtr GetNeighborPositions(Cell position) override;
    [[nodiscard]] bool IsLineOfSight(engine::Vector2 from, engine::Vector2 to, float maxCost, float offset) override;

private:
    // Which strategy the factory plugged in, so that the dense search can call it directly.
    enum class Rule : std::uint8_t { AStar, ThetaStar, LazyThetaStar };

    GenericPathFinder(IMatrix& matrix, int mask, Rule rule, std::unique_ptr<Internal::IPathStrategy> pathStrategy,
                      float raycastOffset = 0.0f, float raycastMaxCost = 0.0f);

    // The per-search sets, as node flags.
    enum Flag : std::uint16_t { Open = 1, Closed = 2, SourceChild = 4, Destination = 8, Pending = 16 };

    [[nodiscard]] std::uint16_t Flags(const Internal::PathNode& node) const {
        return node.searchStamp == _search ? node.flags : std::uint16_t{0};
    }
    [[nodiscard]] bool HasFlag(Cell position, Flag flag) const {
        const Internal::PathNode* node = _nodes.Find(position);
        return node != nullptr && (Flags(*node) & flag) != 0;
    }
    void SetFlag(Internal::PathNode& node, Flag flag) {
        if (node.searchStamp != _search) {
            node.searchStamp = _search;
            node.flags = 0;
        }
        node.flags = static_cast<std::uint16_t>(node.flags | flag);
    }
    void ClearFlag(Internal::PathNode& node, Flag flag) {
        if (node.searchStamp == _search) {
            node.flags = static_cast<std::uint16_t>(node.flags & ~flag);
        }
    }
    void BeginSearch();
    // The search over any IMatrix, through its neighbour arrays.
    void Search();
    // The same search on a Matrix without links, where every cell but the seeds lies inside the
    // bounds, for the any-angle rules: costs are read from the matrix's dense cache (the neighbour
    // arrays of cells without links always match them), cells are slot indices and the queue is a
    // heap of (priority, slot) with the same order as the HeapPriorityQueue.
    template <Rule R>
    void SearchDense(Matrix::Layer& layer);
    // SearchDense for grid steps, written out: no strategy call and no parent per neighbour, and
    // one destination's heuristic taken from the expanded cell's offsets to it.
    template <bool SingleDestination>
    void SearchDenseGridSteps(Matrix::Layer& layer);
    void DenseEnqueue(std::uint32_t index, float priority);
    void EnsureDenseHeap();
    // The check of a cell's vertex at its expansion (the lazy any-angle rule's line of sight):
    // updates node and parent when the strategy replaces them. A seed that still hangs from the
    // source keeps its first step unchecked; a seed re-parented onto a cell is checked like any
    // other cell, and may fall back to the source at its seed cost, since the source is a closed
    // neighbour of its seeds.
    void CheckVertex(Cell key, Internal::PathNode& node, Internal::PathParent& parent);
    void SetParent(Internal::PathNode& node, Internal::PathParent parent);

    IMatrix& _matrix;
    Matrix* _denseMatrix;  // _matrix when it is a Matrix
    int _mask;
    Rule _rule;
    std::unique_ptr<Internal::IPathStrategy> _pathStrategy;
    // The any-angle strategy's line of sight, which the dense search asks for itself.
    float _raycastOffset;
    float _raycastMaxCost;
    Internal::ManhattanScoreStrategy _scoreStrategy;
    // Costs, parents, the destination, pending, source-child, open and closed sets, per cell.
    Internal::PathNodeTable _nodes;
    std::uint32_t _search = 0;
    std::size_t _pendingCount = 0;
    std::array<Cell, 4> _directSourceChildren{};
    std::array<float, 4> _directSourceChildCosts{};  // the seed costs
    std::size_t _directSourceChildCount = 0;
    HeapPriorityQueue<Cell, Internal::Vector2IntMatrixComparer, Internal::CellIndexMap> _queue;
    struct OutsideSeed {
        Cell cell;
        Internal::PathNode* node;
    };
    std::array<OutsideSeed, 4> _outsideSeeds{};  // slots area + i of the dense search
    std::size_t _outsideSeedCount = 0;
    std::vector<Internal::SlotHeapEntry> _denseHeap;  // entries [0, _denseHeapSize) form the heap
    std::int32_t _denseHeapSize = 0;
    std::vector<std::int32_t> _denseHeapPosition;  // per slot, meaningful while the cell is open
    std::size_t _closedCount = 0;
    engine::Vector2 _source{};
    std::vector<Cell> _destinationList;
    std::vector<Cell> _traceCells;  // Trace's parent chain, kept for its storage
};

}  // namespace Orvane
