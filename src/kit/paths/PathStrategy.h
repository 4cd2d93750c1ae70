#pragma once

#include <span>

#include "core/common/Cell.h"
#include "kit/grid/IMatrix.h"
#include "platform/core/Vector.h"

namespace Orvane::Internal {

// The parent of a reached cell: the search source itself, or a cell.
struct PathParent {
    bool isSource = false;
    Cell cell{};  // (0, 0) and meaningless when isSource

    friend constexpr bool operator==(const PathParent&, const PathParent&) = default;
};

// The best-first finder as its strategies see it, during one search.
class IPathFinderInvoker {
public:
    virtual ~IPathFinderInvoker() = default;

    [[nodiscard]] virtual engine::Vector2 Source() const = 0;
    [[nodiscard]] virtual std::span<const Cell> Destinations() const = 0;
    [[nodiscard]] virtual bool IsDestination(Cell position) const = 0;
    // Expanded in the current search.
    [[nodiscard]] virtual bool IsClosed(Cell position) const = 0;
    [[nodiscard]] virtual float GetCost(Cell position) = 0;
    // The matrix's neighbour array for the finder's mask; see NeighborList.
    [[nodiscard]] virtual NeighborListPtr GetNeighborPositions(Cell position) = 0;
    // No blocked cell on the two rays offset to either side of from -> to.
    [[nodiscard]] virtual bool IsLineOfSight(engine::Vector2 from, engine::Vector2 to, float maxCost, float offset) = 0;
};

// How a reached cell gets its cost and parent.
class IPathStrategy {
public:
    virtual ~IPathStrategy() = default;

    // Called when position is expanded (not for the cells seeded from the source); true means its
    // cost and parent become bestCost and bestParent.
    virtual bool SetVertex(IPathFinderInvoker& invoker, PathParent parent, Cell position, float& bestCost,
                           Cell& bestParent) = 0;
    // Called for each neighbour nextPosition of the expanded position, whose parent is parent; cost
    // is the grid-step candidate. True means nextPosition gets nextCost and nextParent.
    virtual bool ComputeCost(IPathFinderInvoker& invoker, PathParent parent, Cell position, Cell nextPosition,
                             float cost, PathParent& nextParent, float& nextCost) = 0;
};

// The heuristic added to a cell's cost to form its queue priority.
class IPathScoreStrategy {
public:
    virtual ~IPathScoreStrategy() = default;

    // Called at the start of every search.
    virtual void Initialize(IPathFinderInvoker& invoker) = 0;
    [[nodiscard]] virtual float CalculateScore(Cell position) = 0;
};

// The distance from a position to the centre of a cell.
[[nodiscard]] inline float DistanceToCell(engine::Vector2 position, Cell cell) {
    return engine::Vector2::Distance(position, {static_cast<float>(cell.x), static_cast<float>(cell.y)});
}

[[nodiscard]] inline engine::Vector2 CellCentre(Cell cell) {
    return {static_cast<float>(cell.x), static_cast<float>(cell.y)};
}

}  // namespace Orvane::Internal
