#include "kit/tiles/RandomHandler.h"

#include "core/services/Exceptions.h"
#include "platform/core/Random.h"

namespace Orvane {

RandomHandler& RandomHandler::AddHandler(float weight, std::shared_ptr<ITileHandler> handler) {
    _entries.emplace_back(weight, std::move(handler));
    _totalWeight += weight;
    return *this;
}

void RandomHandler::Handle(IServiceLocator& serviceLocator, const GridInfo& info, const TileList& data,
                           TileList& consumed) {
    float draw = engine::Random::Range(0.0f, _totalWeight);
    ITileHandler* chosen = nullptr;
    ITileHandler* lastWeighted = nullptr;
    for (const auto& [weight, handler] : _entries) {
        if (weight > 0.0f && handler != nullptr) {
            lastWeighted = handler.get();
        }
        if (chosen == nullptr && draw < weight && handler != nullptr) {
            chosen = handler.get();
        }
        if (chosen == nullptr) {
            draw -= weight;
        }
    }
    // The draw includes the total itself, and rounding in the running subtraction can leave a
    // draw just past the last weight; both belong to the last weighted entry.
    if (chosen == nullptr) {
        chosen = lastWeighted;
    }
    if (chosen == nullptr) {
        throw Exception("Could not find suitable handler");
    }
    chosen->Handle(serviceLocator, info, data, consumed);
}

}  // namespace Orvane
