#pragma once

#include <span>

#include "kit/paths/PathStrategy.h"

namespace Orvane::Internal {

// The mean Manhattan distance to the destinations (duplicates count each time); 0 when the search
// has no destinations, so such a search ranks cells by cost alone.
class ManhattanScoreStrategy final : public IPathScoreStrategy {
public:
    void Initialize(IPathFinderInvoker& invoker) override;
    [[nodiscard]] float CalculateScore(Cell position) override;

private:
    IPathFinderInvoker* _invoker = nullptr; // the finder that owns this strategy
    float _coefficient = 0.0f;
    std::span<const Cell> _destinations;    // the finder's, unchanged while its search runs
};

// No heuristic: cells are ranked by cost alone.
class ZeroScoreStrategy final : public IPathScoreStrategy {
public:
    void Initialize(IPathFinderInvoker&) override {}
    [[nodiscard]] float CalculateScore(Cell) override { return 0.0f; }
};

} // namespace Orvane::Internal
