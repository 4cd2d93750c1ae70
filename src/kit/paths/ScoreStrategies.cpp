#include "kit/paths/ScoreStrategies.h"

namespace Orvane::Internal {

void ManhattanScoreStrategy::Initialize(IPathFinderInvoker& invoker) {
    _invoker = &invoker;
    _destinations = invoker.Destinations();
    const std::size_t count = _destinations.size();
    // 1 / 0 would make every priority NaN (0 x infinity) and scramble the heap.
    _coefficient = count == 0 ? 0.0f : 1.0f / static_cast<float>(count);
}

}  // namespace Orvane::Internal
