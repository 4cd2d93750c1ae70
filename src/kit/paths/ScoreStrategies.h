#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>

#include "kit/paths/PathStrategy.h"

namespace Orvane::Internal {

// The mean Manhattan distance to the destinations (duplicates count each time); 0 when the search
// has no destinations, so such a search ranks cells by cost alone.
class ManhattanScoreStrategy final : public IPathScoreStrategy {
public:
    void Initialize(IPathFinderInvoker& invoker) override;
    // Inline: the path finder calls it for every cell it queues.
    [[nodiscard]] float CalculateScore(Cell position) override {
        if (_coefficient == 0.0f) {
            return 0.0f;
        }
        float sum = 0.0f;
        for (const Cell& destination : _destinations) {
            // Widened so that far-apart cells cannot overflow.
            const std::int64_t dx = std::llabs(static_cast<std::int64_t>(position.x) - destination.x);
            const std::int64_t dy = std::llabs(static_cast<std::int64_t>(position.y) - destination.y);
            sum += static_cast<float>(dx + dy);
        }
        return sum * _coefficient;
    }

private:
    IPathFinderInvoker* _invoker = nullptr;  // the finder that owns this strategy
    float _coefficient = 0.0f;
    std::span<const Cell> _destinations;  // the finder's, unchanged while its search runs
};

// No heuristic: cells are ranked by cost alone.
class ZeroScoreStrategy final : public IPathScoreStrategy {
public:
    void Initialize(IPathFinderInvoker&) override {}
    [[nodiscard]] float CalculateScore(Cell) override { return 0.0f; }
};

}  // namespace Orvane::Internal
