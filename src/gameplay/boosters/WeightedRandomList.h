#pragma once

#include <vector>

#include "platform/core/Random.h"

namespace App {

// Items with weights, drawn with probability proportional to their weight from the engine's
// global generator. Weights are expected to be 0 or more.
template <class T>
class WeightedRandomList {
public:
    struct Entry {
        double accumulatedWeight;  // running sum of the weights up to and including this entry
        T item;
    };

    void AddEntry(T item, double weight) {
        _accumulatedWeight += weight;
        _entries.push_back({_accumulatedWeight, std::move(item)});
    }

    // The first entry whose running sum reaches a uniform draw in [0, total]; a default T for an
    // empty list. A zero-weight entry is answered only when it is first and the draw is 0.
    [[nodiscard]] T GetRandom() const {
        const float r = engine::Random::Value();
        const double threshold = _accumulatedWeight * static_cast<double>(r);
        for (const Entry& entry : _entries) {
            if (entry.accumulatedWeight >= threshold) {
                return entry.item;
            }
        }
        return T{};
    }

    void Clear() {
        _accumulatedWeight = 0.0;
        _entries.clear();
    }

    [[nodiscard]] const std::vector<Entry>& Entries() const noexcept { return _entries; }
    [[nodiscard]] double AccumulatedWeight() const noexcept { return _accumulatedWeight; }

private:
    std::vector<Entry> _entries;
    double _accumulatedWeight = 0.0;
};

}  // namespace App
