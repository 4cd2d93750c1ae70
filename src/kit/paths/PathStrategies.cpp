/*
 * Decides which cost and parent a cell gets in a best-first grid search. ComputeCost judges a
 * neighbour when it is reached, and SetVertex may revise that result when the cell is expanded.
 * The strategies differ in when they test line of sight: not at all, on reaching a neighbour, or
 * only on expanding it. They keep no search state of their own and ask the invoker for costs and
 * closed cells. Output arguments matter only when a method returns true.
 */
#include "kit/paths/PathStrategies.h"

#include <cstdlib>
#include <limits>

namespace Orvane::Internal {

namespace {

constexpr float MaxCost = std::numeric_limits<float>::max();

engine::Vector2 ParentPosition(IPathFinderInvoker& invoker, PathParent parent) {
    return parent.isSource ? invoker.Source() : CellCentre(parent.cell);
}

// Offers position as the parent at cost + 1. The comparison is strict, so on a tie the neighbour
// keeps the parent it has: with cost 3 the offer is 4, which replaces 4.5 but not 4.
bool GridStep(Cell position, float cost, float current, PathParent& nextParent, float& nextCost) {
    nextCost = cost + 1.0f;
    if (nextCost < current) {
        nextParent = {false, position};
        return true;
    }
    nextParent = {false, {}};
    return false;
}

}  // namespace

bool AdjacentPathStrategy::SetVertex(IPathFinderInvoker&, PathParent, Cell, float& bestCost, Cell& bestParent) {
    bestCost = 0.0f;
    bestParent = {};
    return false;
}

bool AdjacentPathStrategy::ComputeCost(IPathFinderInvoker& invoker, PathParent, Cell position, Cell nextPosition,
                                       float cost, PathParent& nextParent, float& nextCost) {
    return GridStep(position, cost, invoker.GetCost(nextPosition), nextParent, nextCost);
}

bool ThetaStarPathStrategy::SetVertex(IPathFinderInvoker&, PathParent, Cell, float& bestCost, Cell& bestParent) {
    bestCost = 0.0f;
    bestParent = {};
    return false;
}

bool ThetaStarPathStrategy::ComputeCost(IPathFinderInvoker& invoker, PathParent parent, Cell position,
                                        Cell nextPosition, float cost, PathParent& nextParent, float& nextCost) {
    const float current = invoker.GetCost(nextPosition);
    const engine::Vector2 from = ParentPosition(invoker, parent);
    // The limit is passed before the offset, the reverse of the constructor's order; both are
    // floats, so the compiler would not notice a swap.
    if (invoker.IsLineOfSight(from, CellCentre(nextPosition), _raycastMaxCost, _raycastOffset)) {
        // The source is a position and not a cell with a cost, so its distance stands alone. With
        // a parent at (0, 0) of cost 2, the neighbour (1, 1) costs 2 + 1.41 = 3.41, against 4 for
        // a grid step from a cell of cost 3.
        const float candidate = parent.isSource ? DistanceToCell(invoker.Source(), nextPosition)
                                                : invoker.GetCost(parent.cell) + DistanceToCell(from, nextPosition);
        if (candidate < current) {
            nextCost = candidate;
            nextParent = parent;
            return true;
        }
    }
    return GridStep(position, cost, current, nextParent, nextCost);
}

bool LazyThetaStarPathStrategy::SetVertex(IPathFinderInvoker& invoker, PathParent parent, Cell position,
                                          float& bestCost, Cell& bestParent) {
    const engine::Vector2 from = ParentPosition(invoker, parent);
    // The parent assumed in ComputeCost proves visible, so the cell's cost and parent stand and
    // the outputs are left unwritten.
    if (invoker.IsLineOfSight(from, CellCentre(position), _raycastMaxCost, _raycastOffset)) {
        return false;
    }
    bestCost = MaxCost;
    bestParent = {};
    bool found = false;
    const NeighborListPtr neighbors = invoker.GetNeighborPositions(position);
    for (const CellCost& neighbor : *neighbors) {
        // Only cells already expanded in this search qualify, so the new parent has itself been
        // reached from the source.
        if (!invoker.IsClosed(neighbor.cell)) {
            continue;
        }
        // A destination's own cell cost is waived. A neighbour with cell cost 2 that was reached
        // at 5 gives 2 + 5 + 1 = 8, or 6 if it is a destination.
        const float c =
            (invoker.IsDestination(neighbor.cell) ? 0.0f : neighbor.cost) + invoker.GetCost(neighbor.cell) + 1.0f;
        if (c < bestCost) {
            bestCost = c;
            bestParent = neighbor.cell;
            found = true;
        }
    }
    // Without a closed neighbour (a cell reached only through a one-way link) the cell keeps the
    // parent it was reached with rather than a made-up one.
    return found;
}

bool LazyThetaStarPathStrategy::ComputeCost(IPathFinderInvoker& invoker, PathParent parent, Cell position,
                                            Cell nextPosition, float cost, PathParent& nextParent, float& nextCost) {
    const float current = invoker.GetCost(nextPosition);
    // A linked cell is not next to the cell that reaches it, so it may have no closed neighbour to
    // fall back to when sight of the assumed parent fails; it takes the link as a grid step.
    const Cell step = nextPosition - position;
    // A diagonal step of (1, 1) sums to 2 and is handled here as well.
    if (std::abs(step.x) + std::abs(step.y) != 1) {
        return GridStep(position, cost, current, nextParent, nextCost);
    }
    // No sight test happens here, so this cost may be too low until SetVertex checks it on
    // expansion.
    const float candidate = parent.isSource
                                ? DistanceToCell(invoker.Source(), nextPosition)
                                : invoker.GetCost(parent.cell) + DistanceToCell(CellCentre(parent.cell), nextPosition);
    if (candidate < current) {
        nextCost = candidate;
        // The cell is cleared for a source parent, so that two source parents compare equal.
        nextParent = parent.isSource ? PathParent{true, {}} : PathParent{false, parent.cell};
        return true;
    }
    nextCost = 0.0f;
    nextParent = {false, {}};
    return false;
}

}  // namespace Orvane::Internal
