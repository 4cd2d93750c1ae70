#pragma once

#include "kit/paths/PathStrategy.h"

namespace Orvane::Internal {

// Grid steps as in A*: a neighbour costs the expanded cell's cost plus one step.
class AdjacentPathStrategy final : public IPathStrategy {
public:
    bool SetVertex(IPathFinderInvoker& invoker, PathParent parent, Cell position, float& bestCost,
                   Cell& bestParent) override;
    bool ComputeCost(IPathFinderInvoker& invoker, PathParent parent, Cell position, Cell nextPosition, float cost,
                     PathParent& nextParent, float& nextCost) override;
};

// Any-angle steps as in Theta*: a neighbour in sight of the expanded cell's parent takes that
// parent at the straight distance (the costs of the cells crossed do not count); otherwise a grid
// step. raycastMaxCost bounds the cells a line may cross; raycastOffset widens it into two rays.
class ThetaStarPathStrategy final : public IPathStrategy {
public:
    ThetaStarPathStrategy(float raycastOffset, float raycastMaxCost)
        : _raycastOffset(raycastOffset), _raycastMaxCost(raycastMaxCost) {}

    bool SetVertex(IPathFinderInvoker& invoker, PathParent parent, Cell position, float& bestCost,
                   Cell& bestParent) override;
    bool ComputeCost(IPathFinderInvoker& invoker, PathParent parent, Cell position, Cell nextPosition, float cost,
                     PathParent& nextParent, float& nextCost) override;

private:
    float _raycastOffset;
    float _raycastMaxCost;
};

// Any-angle steps as in Lazy Theta*: sight of the parent is assumed when a neighbour is reached
// and checked when it is expanded; without it the cell falls back to its cheapest closed
// neighbour.
class LazyThetaStarPathStrategy final : public IPathStrategy {
public:
    LazyThetaStarPathStrategy(float raycastOffset, float raycastMaxCost)
        : _raycastOffset(raycastOffset), _raycastMaxCost(raycastMaxCost) {}

    bool SetVertex(IPathFinderInvoker& invoker, PathParent parent, Cell position, float& bestCost,
                   Cell& bestParent) override;
    bool ComputeCost(IPathFinderInvoker& invoker, PathParent parent, Cell position, Cell nextPosition, float cost,
                     PathParent& nextParent, float& nextCost) override;

private:
    float _raycastOffset;
    float _raycastMaxCost;
};

}  // namespace Orvane::Internal
