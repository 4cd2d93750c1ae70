/*
 * Picks an index with a chance proportional to its weight, using a single draw.
 */
#include "core/random/RandomManagerExtensions.h"

#include "platform/core/Console.h"

namespace Orvane {

int RandomManagerExtensions::WeightedRandom(IRandomManager& manager, std::span<const float> weights) {
    float total = 0.0f;
    for (float weight : weights) {
        total += weight;
    }
    float r = manager.RandomFloat(0.0f, total);
    int lastPositive = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // For weights 1, 0, 3 and a draw of 1, the remainder is 0 after the first weight; the
        // strict comparison then skips the zero weight and picks index 2.
        if (r < weights[i]) {
            return static_cast<int>(i);
        }
        if (weights[i] > 0.0f) {
            lastPositive = static_cast<int>(i);
        }
        r -= weights[i];
    }
    // The draw includes its upper end, so it can pass every weight.
    return lastPositive;
}

void RandomManagerExtensions::LogInvalidCount(int count, std::size_t items) {
    engine::Console::Error("Invalid count=" + std::to_string(count) + " items=" + std::to_string(items), true);
}

}  // namespace Orvane
