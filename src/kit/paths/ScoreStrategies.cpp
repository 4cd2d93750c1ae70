#include "kit/paths/ScoreStrategies.h"

#include <cstdint>
#include <cstdlib>

namespace Orvane::Internal {

void ManhattanScoreStrategy::Initialize(IPathFinderInvoker& invoker)
{
    _invoker = &invoker;
    _destinations = invoker.Destinations();
    const std::size_t count = _destinations.size();
    // 1 / 0 would make every priority NaN (0 x infinity) and scramble the heap.
    _coefficient = count == 0 ? 0.0f : 1.0f / static_cast<float>(count);
}

float ManhattanScoreStrategy::CalculateScore(Cell position)
{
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

} // namespace Orvane::Internal
