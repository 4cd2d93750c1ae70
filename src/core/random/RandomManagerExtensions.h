#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/random/IRandomManager.h"

namespace Orvane {

// Weighted picks over any random manager. Zero weights are never picked.
struct RandomManagerExtensions {
    // The index of the picked weight, drawn with RandomFloat(0, total); -1 only when no weight is
    // positive (an empty list included). A draw of exactly the total, or one that float rounding
    // carries past the last weight, picks the last positive weight.
    static int WeightedRandom(IRandomManager& manager, std::span<const float> weights);

    // (index, item) of a pick over the items' weights; (-1, T{}) when nothing can be picked.
    template <class T>
    static std::pair<int, T> WeightedRandom(IRandomManager& manager, const std::vector<std::pair<float, T>>& items);

    // count picks without replacement. Sets the weight of each picked item to 0 in the caller's
    // list. Asking for more picks than there are items logs "Invalid count={0} items={1}" and then
    // throws std::out_of_range at the first pick that finds no weight left; a negative count
    // throws std::invalid_argument.
    template <class T>
    static std::vector<std::pair<int, T>> WeightedRandomMultiple(IRandomManager& manager, int count,
                                                                 std::vector<std::pair<float, T>>& items);

private:
    static void LogInvalidCount(int count, std::size_t items);
};

template <class T>
std::pair<int, T> RandomManagerExtensions::WeightedRandom(IRandomManager& manager,
                                                          const std::vector<std::pair<float, T>>& items) {
    std::vector<float> weights;
    weights.reserve(items.size());
    for (const auto& item : items) {
        weights.push_back(item.first);
    }
    const int index = WeightedRandom(manager, weights);
    if (index < 0) {
        return {-1, T{}};
    }
    return {index, items[static_cast<std::size_t>(index)].second};
}

template <class T>
std::vector<std::pair<int, T>> RandomManagerExtensions::WeightedRandomMultiple(
    IRandomManager& manager, int count, std::vector<std::pair<float, T>>& items) {
    if (count < 0) {
        throw std::invalid_argument("WeightedRandomMultiple: count must not be negative, got " + std::to_string(count));
    }
    if (items.size() < static_cast<std::size_t>(count)) {
        LogInvalidCount(count, items.size());
    }
    std::vector<std::pair<int, T>> result;
    result.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto picked = WeightedRandom(manager, items);
        if (picked.first < 0) {
            throw std::out_of_range("WeightedRandomMultiple: no weight left for pick " + std::to_string(i));
        }
        items[static_cast<std::size_t>(picked.first)].first = 0.0f;
        result.push_back(std::move(picked));
    }
    return result;
}

}  // namespace Orvane
