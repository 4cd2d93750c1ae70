/*
 * Searches a matrix best-first from a point towards a set of cells, with grid steps or any-angle
 * parents. Process marks the destinations, queues the passable cells around the source, then runs
 * Search for a general matrix or one of the two dense loops when a Matrix offers a flat cost
 * layer. The loops share the node table, whose flags count only under the current search stamp,
 * and stop once the last pending destination is closed. GetCost and Trace read the nodes Process
 * left behind. The dense loops write out the strategies' rules by hand, so a change to a rule has
 * to be made in both places.
 */
#include "kit/paths/GenericPathFinder.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "kit/grid/MatrixExtensions.h"
#include "kit/paths/PathStrategies.h"
#include "kit/paths/PathUtils.h"
#include "kit/paths/SlotHeap.h"

namespace Orvane {

using Internal::PathParent;

namespace {

// The cost of a cell that was touched but not yet reached, so that any lower candidate counts as
// an improvement.
constexpr float MaxCost = std::numeric_limits<float>::max();

// A negative side becomes 0, so the tables are never asked for a negative size.
int TableSide(int side) { return std::max(side, 0); }

}  // namespace

// Rule and strategy are two forms of one choice: the dense loops follow the rule, Search follows
// the strategy. They have to be paired correctly here, or the answers would depend on which loop
// ran.
std::unique_ptr<IPathFinder> GenericPathFinder::CreateAStar(IMatrix& matrix, int mask) {
    return std::unique_ptr<IPathFinder>(
        new GenericPathFinder(matrix, mask, Rule::AStar, std::make_unique<Internal::AdjacentPathStrategy>()));
}

std::unique_ptr<IPathFinder> GenericPathFinder::CreateThetaStar(IMatrix& matrix, int mask, float raycastOffset,
                                                                float raycastMaxCost, bool useLazy) {
    // The raycast settings go both to the strategy and to the finder, because the dense loop casts
    // its rays itself instead of asking the strategy.
    if (useLazy) {
        return std::unique_ptr<IPathFinder>(
            new GenericPathFinder(matrix, mask, Rule::LazyThetaStar,
                                  std::make_unique<Internal::LazyThetaStarPathStrategy>(raycastOffset, raycastMaxCost),
                                  raycastOffset, raycastMaxCost));
    }
    return std::unique_ptr<IPathFinder>(new GenericPathFinder(
        matrix, mask, Rule::ThetaStar, std::make_unique<Internal::ThetaStarPathStrategy>(raycastOffset, raycastMaxCost),
        raycastOffset, raycastMaxCost));
}

// The cast leaves _denseMatrix null for any other kind of IMatrix, which rules out the dense
// loops. The tables take the matrix's sides as they are now; Process compares them again, so a
// matrix whose sides have changed since is searched by the general loop.
GenericPathFinder::GenericPathFinder(IMatrix& matrix, int mask, Rule rule,
                                     std::unique_ptr<Internal::IPathStrategy> pathStrategy, float raycastOffset,
                                     float raycastMaxCost)
    : _matrix(matrix),
      _denseMatrix(dynamic_cast<Matrix*>(&matrix)),
      _mask(mask),
      _rule(rule),
      _pathStrategy(std::move(pathStrategy)),
      _raycastOffset(raycastOffset),
      _raycastMaxCost(raycastMaxCost),
      _nodes(TableSide(matrix.Width()), TableSide(matrix.Height())),
      _queue(20, Internal::CellIndexMap(TableSide(matrix.Width()), TableSide(matrix.Height()))) {}

void GenericPathFinder::BeginSearch() {
    // A new stamp empties every per-search set at once; on wrap-around the old stamps are wiped.
    if (++_search == 0) {
        _nodes.ForEach([](Internal::PathNode& node) { node.searchStamp = 0; });
        // Stamp 0 is kept for wiped nodes. Starting again at 0 would make their old flags count as
        // current.
        _search = 1;
    }
}

// The order of the steps matters: the stamp must be new before flags are set, destinations must be
// flagged before seeds are priced, and the score strategy must be ready before seeds are queued.
// With no destinations nothing is ever pending, so the search ends only when its queue runs empty.
void GenericPathFinder::Process(engine::Vector2 source, std::span<const Cell> destinations) {
    _source = source;
    _destinationList.assign(destinations.begin(), destinations.end());
    BeginSearch();
    _pendingCount = 0;
    for (const Cell& destination : _destinationList) {
        Internal::PathNode& node = _nodes.At(destination);
        SetFlag(node, Destination);
        // A repeated destination is counted once, otherwise the count could never fall to 0 and
        // the early stop would be lost. The list A, A, B leaves a count of 2, though
        // _destinationList still has 3 entries.
        if ((node.flags & Pending) == 0) {
            SetFlag(node, Pending);
            ++_pendingCount;
        }
    }
    _scoreStrategy.Initialize(*this);

    _directSourceChildCount = 0;
    _queue.Clear();
    _denseHeapSize = 0;
    _closedCount = 0;

    const CellDirectionList seeds = PathUtils::FindFourWayPositions(source);

    // The dense search needs the matrix's bounds to be the node table's dense area; without links
    // only the seeds can lie outside them, and those get slots after the dense ones.
    Matrix::Layer* layer = nullptr;
    if (_denseMatrix != nullptr && !_denseMatrix->HasLinks() && _nodes.DenseWidth() == _denseMatrix->Width() &&
        _nodes.DenseHeight() == _denseMatrix->Height()) {
        layer = _denseMatrix->DenseLayer(_mask);
        if (layer != nullptr) {
            EnsureDenseHeap();
            Internal::SlotHeapClear(_denseHeap.data());
        }
    }
    // Slots below area are matrix cells, numbered row by row; those from area on are seeds outside
    // the matrix. In a 10 by 8 matrix area is 80, so the first outside seed gets slot 80 and is
    // found again as entry 80 - 80 = 0.
    const auto area = static_cast<std::uint32_t>(static_cast<std::size_t>(_nodes.DenseWidth()) *
                                                 static_cast<std::size_t>(_nodes.DenseHeight()));
    _outsideSeedCount = 0;

    // The passable seeds in the order of FindFourWayPositions, as MatrixExtensions::
    // GetNeighborPositions answers them, without making an array.
    for (const CellDirection& candidate : seeds) {
        const Cell cell = candidate.cell;
        const bool inside = layer != nullptr && _denseMatrix->IsInside(cell);
        const MatrixCost seedCost =
            inside ? _denseMatrix->DenseCost(*layer, _denseMatrix->DenseIndex(cell)) : _matrix.GetCost(cell, _mask);
        if (!seedCost.passable) {
            continue;
        }
        Internal::PathNode& node = _nodes.At(cell);
        // A seed pays its straight distance plus its own matrix cost, except that a destination's
        // matrix cost is waived. At distance 0.5 with matrix cost 2 it costs 2.5, or 0.5 when it
        // is a destination.
        const float cost =
            Internal::DistanceToCell(source, cell) + ((Flags(node) & Destination) != 0 ? 0.0f : seedCost.cost);
        SetParent(node, {true, {}});
        // The direct cost is also kept apart from the node, since node.cost may be overwritten by
        // a path through another cell. CheckVertex later weighs the two against each other.
        _directSourceChildCosts[_directSourceChildCount] = cost;
        _directSourceChildren[_directSourceChildCount++] = cell;
        node.cost = cost;
        node.hasCost = true;
        const float priority = cost + _scoreStrategy.CalculateScore(cell);
        if (inside) {
            DenseEnqueue(static_cast<std::uint32_t>(_denseMatrix->DenseIndex(cell)), priority);
        } else if (layer != nullptr) {
            // Sparse nodes never move, and no other sparse node is made during the search.
            _outsideSeeds[_outsideSeedCount] = {cell, &node};
            DenseEnqueue(area + static_cast<std::uint32_t>(_outsideSeedCount++), priority);
        } else {
            _queue.Enqueue(cell, priority);
        }
        SetFlag(node, Open);
    }

    // Without a dense layer the seeds went into _queue, otherwise into the dense heap. The loop
    // chosen here has to be the one that drains the queue that was filled.
    if (layer == nullptr) {
        Search();
        return;
    }
    switch (_rule) {
        case Rule::AStar:
            // The choice goes by the length of the list, not by distinct cells, so a single
            // destination given twice takes the general scoring.
            if (_destinationList.size() == 1) {
                SearchDenseGridSteps<true>(*layer);
            } else {
                SearchDenseGridSteps<false>(*layer);
            }
            break;
        case Rule::ThetaStar:
            SearchDense<Rule::ThetaStar>(*layer);
            break;
        case Rule::LazyThetaStar:
            SearchDense<Rule::LazyThetaStar>(*layer);
            break;
    }
}

// The general loop, which asks the matrix for neighbours and the strategy for costs. It therefore
// copes with links and with cells outside the dense area. The dense loops are meant to give the
// same answers, so their steps follow the order used here.
void GenericPathFinder::Search() {
    while (_queue.Count() > 0) {
        const Cell key = _queue.Dequeue();
        // Strategies may make nodes outside the dense area, but sparse nodes never move.
        Internal::PathNode& node = _nodes.At(key);
        ClearFlag(node, Open);

        PathParent parent{true, {}};
        // A child of the source holds no parent cell. Any other queued cell must have one, because
        // its parent is stored before the cell is marked Open.
        if ((Flags(node) & SourceChild) == 0) {
            if (!node.hasParent) {
                throw std::logic_error("Bug in GenericPathFinder: a queued cell has no parent");
            }
            parent = {false, node.parent};
        }

        CheckVertex(key, node, parent);

        // Closed is set before the pending test, so the last destination is already closed when
        // the loop breaks and Trace accepts it. Its neighbours are not expanded.
        SetFlag(node, Closed);
        ++_closedCount;
        if ((node.flags & Pending) != 0) {
            ClearFlag(node, Pending);
            if (--_pendingCount == 0) {
                break;
            }
        }

        // Read only after CheckVertex, which may have replaced both the cost and the parent. The
        // neighbours must build on the settled values.
        const float cost = node.cost;
        const NeighborListPtr neighbors = _matrix.GetNeighborPositions(key, _mask);
        for (const CellCost& neighbor : *neighbors) {
            const Cell next = neighbor.cell;
            Internal::PathNode& nextNode = _nodes.At(next);
            const std::uint16_t flags = Flags(nextNode);
            // A closed cell is not opened again, so its cost and parent stay fixed for the rest of
            // the search. That is what lets Trace follow parents without meeting a loop.
            if ((flags & Closed) != 0) {
                continue;
            }
            // The cost of a node is not cleared by a new stamp. A cell not yet queued in this
            // search may still hold, say, 4 from an earlier one, which would make a fresh
            // candidate of 6 look worse, so it starts from MaxCost.
            if ((flags & Open) == 0) {
                nextNode.cost = MaxCost;
                nextNode.hasCost = true;
                nextNode.hasParent = false;
            }
            PathParent nextParent;
            float nextCost = 0.0f;
            const float stepCost = cost + ((flags & Destination) != 0 ? 0.0f : neighbor.cost);
            if (!_pathStrategy->ComputeCost(*this, parent, key, next, stepCost, nextParent, nextCost)) {
                continue;
            }
            nextNode.cost = nextCost;
            SetParent(nextNode, nextParent);
            _queue.Enqueue(next, nextCost + _scoreStrategy.CalculateScore(next));
            SetFlag(nextNode, Open);
        }
    }
}

namespace {

// Division by a fixed width without a divide instruction (exact for every 32-bit dividend).
struct FastDivider {
    explicit FastDivider(std::uint32_t divisor) : multiplier(~std::uint64_t{0} / divisor + 1) {}
    [[nodiscard]] std::uint32_t Divide(std::uint32_t value) const {
        return static_cast<std::uint32_t>((static_cast<unsigned __int128>(multiplier) * value) >> 64);
    }
    std::uint64_t multiplier;
};

}  // namespace

// The final false tells the heap that the slot is not queued yet. This suits the seeds Process
// adds; a slot already in the heap has to be pushed with true, as the search loops do.
void GenericPathFinder::DenseEnqueue(std::uint32_t index, float priority) {
    Internal::SlotHeapPush(_denseHeap.data(), _denseHeapPosition.data(), _denseHeapSize, index, priority, false);
}

// The arrays only grow, so repeated searches reuse them. Process calls this before any seed is
// pushed and before a dense loop takes raw pointers into the arrays, because a resize may move
// them.
void GenericPathFinder::EnsureDenseHeap() {
    // Every slot is queued at most once at a time, so the heap never holds more than all slots.
    const std::size_t slots =
        static_cast<std::size_t>(_nodes.DenseWidth()) * static_cast<std::size_t>(_nodes.DenseHeight()) +
        _outsideSeeds.size();
    if (_denseHeapPosition.size() < slots) {
        _denseHeap.resize(Internal::SlotHeapCapacity(slots));
        _denseHeapPosition.resize(slots);
    }
}

template <GenericPathFinder::Rule R>
void GenericPathFinder::SearchDense(Matrix::Layer& layer) {
    static_assert(R != Rule::AStar, "grid steps take SearchDenseGridSteps");
    Matrix& matrix = *_denseMatrix;
    Internal::PathNode* const nodes = _nodes.DenseNodes();
    const Matrix::CostSlot* const costs = layer.costs.data();
    Internal::SlotHeapEntry* const heap = _denseHeap.data();
    std::int32_t* const positions = _denseHeapPosition.data();
    // The heap size lives in a local during the loop, and the pushes inside visit change that
    // local, not _denseHeapSize. DenseEnqueue works on the member and so must not be called while
    // the loop runs.
    std::int32_t count = _denseHeapSize;
    const std::int32_t width = _nodes.DenseWidth();
    const std::int32_t height = _nodes.DenseHeight();
    const auto uwidth = static_cast<std::uint32_t>(width);
    const FastDivider rows(uwidth);
    const std::uint32_t area = uwidth * static_cast<std::uint32_t>(height);
    const std::uint32_t search = _search;
    // One destination, the common case, scores without the general loop; the same sum as
    // ManhattanScoreStrategy.
    const bool single = _destinationList.size() == 1;
    const Cell target = single ? _destinationList.front() : Cell{};

    // The strategy's ComputeCost written out for a neighbour next to the expanded cell, asking
    // this finder directly what the strategy asks through the invoker: current is the
    // neighbour's cost, as GetCost answers it at this point.
    auto step = [&](PathParent parent, Cell key, Cell next, float cost, float current, PathParent& nextParent,
                    float& nextCost) __attribute__((always_inline)) {
        if constexpr (R == Rule::ThetaStar) {
            const engine::Vector2 from = parent.isSource ? _source : Internal::CellCentre(parent.cell);
            // The ray starts at the parent's centre, or at the exact source point for a child of
            // the source. If the view is clear, the expanded cell is skipped and the neighbour
            // hangs directly from the parent.
            if (IsLineOfSight(from, Internal::CellCentre(next), _raycastMaxCost, _raycastOffset)) {
                const float candidate = parent.isSource ? Internal::DistanceToCell(_source, next)
                                                        : GetCost(parent.cell) + Internal::DistanceToCell(from, next);
                // The straight line is priced by distance alone, without matrix costs: a parent at
                // cost 3 and a distance of 2 give 5. If that beats the known cost it is taken at
                // once, and the grid step below is not compared with it.
                if (candidate < current) {
                    nextCost = candidate;
                    nextParent = parent;
                    return true;
                }
            }
            // The fallback is an ordinary step from the expanded cell. The cost passed in already
            // includes the neighbour's matrix cost, so 4 plus a matrix cost of 0.5 arrives as 4.5
            // and becomes 5.5.
            nextCost = cost + 1.0f;
            if (nextCost < current) {
                nextParent = {false, key};
                return true;
            }
            nextParent = {false, {}};
            return false;
        } else {
            // Neighbours here are always adjacent, so the link case of the strategy never arises.
            const float candidate =
                parent.isSource
                    ? Internal::DistanceToCell(_source, next)
                    : GetCost(parent.cell) + Internal::DistanceToCell(Internal::CellCentre(parent.cell), next);
            // No ray is cast here. The neighbour takes over the expanded cell's parent on trial,
            // and CheckVertex settles that choice when the neighbour itself is popped, so a ray is
            // not spent on each improvement.
            if (candidate < current) {
                nextCost = candidate;
                nextParent = parent.isSource ? PathParent{true, {}} : PathParent{false, parent.cell};
                return true;
            }
            nextCost = 0.0f;
            nextParent = {false, {}};
            return false;
        }
    };

    // One neighbour of the expanded cell key (slot index, cost, parent): the body of the general
    // search's neighbour loop, for a neighbour known to lie inside the bounds.
    auto visit = [&](Cell key, float cost, PathParent parent, Cell next, std::uint32_t nextIndex) {
        Matrix::CostSlot slot = costs[nextIndex];
        // A slot may not have been priced yet. The answer goes into the local copy, so the tests
        // below treat a slot filled just now like one that was known before.
        if (slot.state == Matrix::CostSlot::Unknown) [[unlikely]] {
            const MatrixCost filled = matrix.DenseCost(layer, nextIndex);
            slot = {filled.cost, filled.passable ? Matrix::CostSlot::Passable : Matrix::CostSlot::Blocked};
        }
        if (slot.state != Matrix::CostSlot::Passable) {
            return;
        }
        Internal::PathNode& nextNode = nodes[nextIndex];
        // This is how a new stamp empties the flags: a node last stamped 5 in search 7 gets its
        // flags zeroed on first touch. It has to happen before the flags are read, or an old
        // Closed would hide the cell.
        if (nextNode.searchStamp != search) {
            nextNode.searchStamp = search;
            nextNode.flags = 0;
        }
        const std::uint16_t flags = nextNode.flags;
        if ((flags & Closed) != 0) {
            return;
        }
        if ((flags & Open) == 0) {
            nextNode.cost = MaxCost;
            nextNode.hasCost = true;
            nextNode.hasParent = false;
        }
        const float stepCost = cost + ((flags & Destination) != 0 ? 0.0f : slot.cost);
        PathParent nextParent;
        float nextCost = 0.0f;
        if (!step(parent, key, next, stepCost, nextNode.cost, nextParent, nextCost)) {
            return;
        }
        nextNode.cost = nextCost;
        // SourceChild and hasParent exclude each other. Both are rewritten on each improvement,
        // since a cell can move from the source to a parent cell or back while it is queued.
        if (nextParent.isSource) {
            nextNode.flags = static_cast<std::uint16_t>(flags | SourceChild | Open);
            nextNode.hasParent = false;
        } else {
            nextNode.flags = static_cast<std::uint16_t>((flags & ~SourceChild) | Open);
            nextNode.parent = nextParent.cell;
            nextNode.hasParent = true;
        }
        float score = 0.0f;
        if (single) {
            // The difference is taken in 64 bits because a destination may lie far outside the
            // matrix: 2000000000 and -2000000000 are 4000000000 apart, which does not fit in 32
            // bits.
            const std::int64_t dx = std::llabs(static_cast<std::int64_t>(next.x) - target.x);
            const std::int64_t dy = std::llabs(static_cast<std::int64_t>(next.y) - target.y);
            score = static_cast<float>(dx + dy);
        } else {
            score = _scoreStrategy.CalculateScore(next);
        }
        // flags is the copy taken before Open was set, so it still tells whether the cell was in
        // the heap. Reading nextNode.flags here would report each new cell as already queued.
        Internal::SlotHeapPush(heap, positions, count, nextIndex, nextCost + score, (flags & Open) != 0);
    };

    while (count > 0) {
        const std::uint32_t index = Internal::SlotHeapPop(heap, positions, count);
        const bool inside = index < area;
        Cell key;
        if (inside) [[likely]] {
            const std::uint32_t y = rows.Divide(index);
            key = {static_cast<std::int32_t>(index - y * uwidth), static_cast<std::int32_t>(y)};
        } else {
            // Outside seeds have no row and column in the dense table, so cell and node come from
            // the entry Process stored.
            key = _outsideSeeds[index - area].cell;
        }
        Internal::PathNode& node = inside ? nodes[index] : *_outsideSeeds[index - area].node;
        // Queued cells carry this search's stamp.
        node.flags = static_cast<std::uint16_t>(node.flags & ~Open);

        PathParent parent{true, {}};
        if ((node.flags & SourceChild) == 0) {
            if (!node.hasParent) {
                throw std::logic_error("Bug in GenericPathFinder: a queued cell has no parent");
            }
            parent = {false, node.parent};
        }

        // The grid-step and eager any-angle rules never replace a cell's vertex when it is expanded.
        if constexpr (R == Rule::LazyThetaStar) {
            CheckVertex(key, node, parent);
        }

        node.flags = static_cast<std::uint16_t>(node.flags | Closed);
        ++_closedCount;
        if ((node.flags & Pending) != 0) {
            node.flags = static_cast<std::uint16_t>(node.flags & ~Pending);
            if (--_pendingCount == 0) {
                break;
            }
        }

        const float cost = node.cost;
        if (inside) [[likely]] {
            // Matrix::Directions order: left, right, up, down.
            if (key.x > 0) {
                visit(key, cost, parent, {key.x - 1, key.y}, index - 1);
            }
            // The column test has to come before the index step, because neighbouring numbers run
            // on into the next row. At width 10, cell (9, 1) is slot 19, and slot 20 is (0, 2),
            // which does not touch it.
            if (key.x < width - 1) {
                visit(key, cost, parent, {key.x + 1, key.y}, index + 1);
            }
            if (key.y < height - 1) {
                visit(key, cost, parent, {key.x, key.y + 1}, index + uwidth);
            }
            if (key.y > 0) {
                visit(key, cost, parent, {key.x, key.y - 1}, index - uwidth);
            }
        } else {
            for (const Cell offset : Matrix::Directions) {
                // Wrapping like the matrix's own steps for seeds at the edge of the int range.
                const Cell next{
                    static_cast<std::int32_t>(static_cast<std::uint32_t>(key.x) + static_cast<std::uint32_t>(offset.x)),
                    static_cast<std::int32_t>(static_cast<std::uint32_t>(key.y) +
                                              static_cast<std::uint32_t>(offset.y))};
                // An outside seed can only lead into the matrix. At width 10, the seed (-1, 3) has
                // one neighbour that passes, (0, 3) in slot 30; its other three are dropped.
                if (next.x >= 0 && next.y >= 0 && next.x < width && next.y < height) {
                    visit(key, cost, parent, next,
                          static_cast<std::uint32_t>(next.y) * uwidth + static_cast<std::uint32_t>(next.x));
                }
            }
        }
    }
    // An early stop leaves entries in the heap. They are dropped by resetting the size, and
    // Process clears the heap before it queues new seeds.
    _denseHeapSize = 0;
}

// The grid-step form of the dense loop. The new parent is always the expanded cell, so no parent
// is passed along, no ray is cast and CheckVertex is not needed. The number of destinations is a
// template argument, which settles the scoring branch at compile time instead of once per
// neighbour.
template <bool SingleDestination>
void GenericPathFinder::SearchDenseGridSteps(Matrix::Layer& layer) {
    Matrix& matrix = *_denseMatrix;
    Internal::PathNode* const nodes = _nodes.DenseNodes();
    const Matrix::CostSlot* const costs = layer.costs.data();
    Internal::SlotHeapEntry* const heap = _denseHeap.data();
    std::int32_t* const positions = _denseHeapPosition.data();
    std::int32_t count = _denseHeapSize;
    const std::int32_t width = _nodes.DenseWidth();
    const std::int32_t height = _nodes.DenseHeight();
    const auto uwidth = static_cast<std::uint32_t>(width);
    const FastDivider rows(uwidth);
    const std::uint32_t area = uwidth * static_cast<std::uint32_t>(height);
    const std::uint32_t search = _search;
    const Cell target = SingleDestination ? _destinationList.front() : Cell{};
    // Counted in a local and written back after the loop, also on an early stop. Trace sizes its
    // storage by _closedCount and would reject valid chains if the count stayed too low.
    std::size_t closedCount = _closedCount;

    // One neighbour inside the bounds of the expanded cell key, which costs cost: the general
    // search's neighbour loop body with AdjacentPathStrategy's rule. offsetX and offsetY run from
    // the single destination to the neighbour (widened, so that no distance overflows).
    auto visit = [&](Cell key, float cost, Cell next, std::uint32_t nextIndex, std::int64_t offsetX,
                     std::int64_t offsetY) __attribute__((always_inline)) {
        Matrix::CostSlot slot = costs[nextIndex];
        Internal::PathNode& nextNode = nodes[nextIndex];
        // Restamping every neighbour, blocked ones too, changes no answer and saves a branch.
        const std::uint16_t flags = nextNode.searchStamp == search ? nextNode.flags : std::uint16_t{0};
        nextNode.searchStamp = search;
        nextNode.flags = flags;
        // One test lets the usual neighbour through. What fails it is sorted out inside: closed
        // and blocked cells return, and only an open or untouched cell with an unknown price goes
        // on to be priced. Just slot.cost is updated, as the state is not read again.
        if (slot.state != Matrix::CostSlot::Passable || (flags & Closed) != 0) {
            if (slot.state != Matrix::CostSlot::Unknown || (flags & Closed) != 0) {
                return;
            }
            const MatrixCost filled = matrix.DenseCost(layer, nextIndex);
            if (!filled.passable) {
                return;
            }
            slot.cost = filled.cost;
        }
        // A cost counts as known only while the cell is queued in this search. Anything else in
        // the node may come from an earlier search, so MaxCost stands in for it.
        const float known = (flags & Open) != 0 ? nextNode.cost : MaxCost;
        const float stepCost = cost + ((flags & Destination) != 0 ? 0.0f : slot.cost);
        const float nextCost = stepCost + 1.0f;
        // Only a strictly lower cost passes, so on a tie the cell keeps its first parent. With an
        // expanded cost of 3 and a matrix cost of 2 the new cost is 6, which does not replace a
        // known 6. The negated form also turns away a cost that is not a number.
        if (!(nextCost < known)) {
            if ((flags & Open) == 0) {
                // Touched but never improved.
                nextNode.cost = MaxCost;
                // GetCost then answers MaxCost for this cell instead of throwing, as it does after
                // the general loop.
                nextNode.hasCost = true;
                nextNode.hasParent = false;
            }
            return;
        }
        nextNode.cost = nextCost;
        nextNode.hasCost = true;
        // A seed that is still queued can be improved by a step from another cell. It must then
        // lose SourceChild, or Trace would end at it and jump straight to the source.
        nextNode.flags = static_cast<std::uint16_t>((flags & ~SourceChild) | Open);
        nextNode.parent = key;
        nextNode.hasParent = true;
        float score = 0.0f;
        if constexpr (SingleDestination) {
            score = static_cast<float>(std::llabs(offsetX) + std::llabs(offsetY));
        } else {
            score = _scoreStrategy.CalculateScore(next);
        }
        Internal::SlotHeapPush(heap, positions, count, nextIndex, nextCost + score, (flags & Open) != 0);
    };

    while (count > 0) {
        const std::uint32_t index = Internal::SlotHeapPop(heap, positions, count);
        const bool inside = index < area;
        Cell key;
        Internal::PathNode* node = nullptr;
        if (inside) [[likely]] {
            const std::uint32_t y = rows.Divide(index);
            key = {static_cast<std::int32_t>(index - y * uwidth), static_cast<std::int32_t>(y)};
            node = &nodes[index];
        } else {
            key = _outsideSeeds[index - area].cell;
            node = _outsideSeeds[index - area].node;
        }
        // Queued cells carry this search's stamp.
        std::uint16_t flags = static_cast<std::uint16_t>((node->flags & ~Open) | Closed);
        if ((flags & SourceChild) == 0 && !node->hasParent) {
            throw std::logic_error("Bug in GenericPathFinder: a queued cell has no parent");
        }
        ++closedCount;
        if ((flags & Pending) != 0) {
            flags = static_cast<std::uint16_t>(flags & ~Pending);
            if (--_pendingCount == 0) {
                // Needed before the break: without it the last destination would not be marked
                // Closed, and Trace would answer nothing for the cell the search had just reached.
                node->flags = flags;
                break;
            }
        }
        node->flags = flags;

        const float cost = node->cost;
        // Offsets from the destination are worked out once per expanded cell, and each neighbour
        // shifts one of them by 1. With an offsetX of 4, the left neighbour gets 3 and the right
        // one 5. With several destinations target is a default cell and the offsets go unused.
        const std::int64_t offsetX = static_cast<std::int64_t>(key.x) - target.x;
        const std::int64_t offsetY = static_cast<std::int64_t>(key.y) - target.y;
        if (inside) [[likely]] {
            // Matrix::Directions order: left, right, up, down.
            if (key.x > 0) {
                visit(key, cost, {key.x - 1, key.y}, index - 1, offsetX - 1, offsetY);
            }
            if (key.x < width - 1) {
                visit(key, cost, {key.x + 1, key.y}, index + 1, offsetX + 1, offsetY);
            }
            if (key.y < height - 1) {
                visit(key, cost, {key.x, key.y + 1}, index + uwidth, offsetX, offsetY + 1);
            }
            if (key.y > 0) {
                visit(key, cost, {key.x, key.y - 1}, index - uwidth, offsetX, offsetY - 1);
            }
        } else {
            for (const Cell offset : Matrix::Directions) {
                // Wrapping like the matrix's own steps for seeds at the edge of the int range.
                const Cell next{
                    static_cast<std::int32_t>(static_cast<std::uint32_t>(key.x) + static_cast<std::uint32_t>(offset.x)),
                    static_cast<std::int32_t>(static_cast<std::uint32_t>(key.y) +
                                              static_cast<std::uint32_t>(offset.y))};
                if (next.x >= 0 && next.y >= 0 && next.x < width && next.y < height) {
                    visit(key, cost, next,
                          static_cast<std::uint32_t>(next.y) * uwidth + static_cast<std::uint32_t>(next.x),
                          static_cast<std::int64_t>(next.x) - target.x, static_cast<std::int64_t>(next.y) - target.y);
                }
            }
        }
    }
    _closedCount = closedCount;
    _denseHeapSize = 0;
}

void GenericPathFinder::SetParent(Internal::PathNode& node, PathParent parent) {
    // A cell has one parent: leaving the source's children when it gets a cell parent (and the
    // other way round) keeps its trace in step with its cost.
    if (parent.isSource) {
        SetFlag(node, SourceChild);
        node.hasParent = false;
    } else {
        ClearFlag(node, SourceChild);
        node.parent = parent.cell;
        node.hasParent = true;
    }
}

// Settles the parent of a cell as it is expanded. The caller's parent is changed along with the
// node, because the neighbours are priced from it next. A seed still hanging from the source
// returns at once, as its direct cost already stands.
void GenericPathFinder::CheckVertex(Cell key, Internal::PathNode& node, PathParent& parent) {
    std::size_t seed = 0;
    while (seed < _directSourceChildCount && _directSourceChildren[seed] != key) {
        ++seed;
    }
    const bool isSeed = seed < _directSourceChildCount;
    if (isSeed && parent.isSource) {
        return;
    }
    float bestCost = 0.0f;
    Cell bestParent{};
    // A false answer means the strategy keeps the current parent, so node and parent stay
    // untouched.
    if (!_pathStrategy->SetVertex(*this, parent, key, bestCost, bestParent)) {
        return;
    }
    // A seed that had moved to a parent cell may go back to the source if its direct cost is no
    // worse. On a tie, such as 1.5 against 1.5, the source wins and the path is one point shorter
    // or more.
    if (isSeed && _directSourceChildCosts[seed] <= bestCost) {
        node.cost = _directSourceChildCosts[seed];
        parent = {true, {}};
    } else {
        node.cost = bestCost;
        parent = {false, bestParent};
    }
    node.hasCost = true;
    SetParent(node, parent);
}

// Asks only for a stored cost, not for a closed cell. A cell still queued when the search stopped
// answers its cost so far, which a longer search might have lowered, and a cell touched without
// improvement answers MaxCost.
float GenericPathFinder::GetCost(Cell position) {
    const Internal::PathNode* node = _nodes.Find(position);
    if (node != nullptr && node->hasCost) {
        return node->cost;
    }
    throw std::out_of_range("The given key was not present in the dictionary");
}

std::optional<Path> GenericPathFinder::Trace(Cell position) {
    const Internal::PathNode* node = _nodes.Find(position);
    // Only closed cells have a settled parent. A cell that is merely queued gets no path, even
    // though GetCost already answers for it.
    if (node == nullptr || (Flags(*node) & Closed) == 0) {
        return std::nullopt;
    }
    // The chain is walked once into kept storage and copied out backwards, so the only
    // allocation is the answer itself. Every parent of a closed cell was closed before it, so a
    // chain is never longer than the closed set; the bound only guards against a broken
    // invariant.
    // Sized once for the longest chain possible, so the walk writes without growth checks.
    if (_traceCells.size() <= _closedCount) {
        _traceCells.resize(_closedCount + 1);
    }
    Cell* const cells = _traceCells.data();
    std::size_t length = 0;
    bool endsAtSource = false;
    for (Cell cell = position;;) {
        // The storage holds one cell more than the closed set. With 3 closed cells there is room
        // for 4, and this check throws before a fifth could be written.
        if (length > _closedCount) {
            throw std::logic_error("Bug in GenericPathFinder: a parent chain does not end at the source");
        }
        cells[length++] = cell;
        if (node == nullptr) {
            break;
        }
        if ((Flags(*node) & SourceChild) != 0) {
            endsAtSource = true;
            break;
        }
        // A chain that ends without a child of the source gives a path that starts at its last
        // cell, without the source point in front.
        if (!node->hasParent) {
            break;
        }
        cell = node->parent;
        node = _nodes.Find(cell);
    }
    // The source point takes one extra place. For a chain C, B, A with A next to the source,
    // length is 3 and the path has 4 points: the source, then the centres of A, B and C.
    const std::size_t offset = endsAtSource ? 1 : 0;
    Path path(length + offset);
    engine::Vector2* out = path.data();
    if (endsAtSource) {
        *out++ = _source;
    }
    for (std::size_t i = length; i > 0; --i) {
        *out++ = Internal::CellCentre(cells[i - 1]);
    }
    return path;
}

NeighborListPtr GenericPathFinder::GetNeighborPositions(Cell position) {
    return _matrix.GetNeighborPositions(position, _mask);
}

// True when no ray hits anything. MatrixExtensions::Raycast also works for matrices that are not a
// Matrix; the shortcut above it merely saves the second ray when both sides coincide.
bool GenericPathFinder::IsLineOfSight(engine::Vector2 from, engine::Vector2 to, float maxCost, float offset) {
    if (_denseMatrix != nullptr) {
        // The sides of MatrixExtensions::Raycast. With no offset both rays run along the segment
        // itself (differing at most in the sign of a zero coordinate, which no cell or fraction
        // depends on), so a Matrix would answer the second as the first.
        const engine::Vector2 direction = (to - from).Normalized();
        // The direction turned by a quarter and scaled by offset: heading (1, 0) with offset 0.25
        // shifts the ray by 0.25 in y. The test below looks at the resulting shift instead of the
        // offset.
        const engine::Vector2 side{-direction.y * offset, direction.x * offset};
        if (side.x == 0.0f && side.y == 0.0f) {
            return !_denseMatrix->Raycast(from + side, to + side, _mask, maxCost).hit;
        }
    }
    return !MatrixExtensions::Raycast(_matrix, from, to, _mask, maxCost, offset).hit;
}

}  // namespace Orvane
