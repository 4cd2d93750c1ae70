#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "kit/tiles/ITileHandler.h"

namespace Orvane {

// Hands each cell to one handler drawn at random with probability proportional to its weight,
// from the engine's global generator.
class RandomHandler final : public ITileHandler {
public:
    RandomHandler() = default;

    // Appends an entry; answers this handler for chaining.
    RandomHandler& AddHandler(float weight, std::shared_ptr<ITileHandler> handler);

    // Throws Orvane::Exception "Could not find suitable handler" when no entry has a positive
    // weight. A draw at the very top of the range goes to the last entry with a positive weight.
    void Handle(IServiceLocator& serviceLocator, const GridInfo& info, const TileList& data,
                TileList& consumed) override;

private:
    std::vector<std::pair<float, std::shared_ptr<ITileHandler>>> _entries;
    float _totalWeight = 0.0f;
};

}  // namespace Orvane
