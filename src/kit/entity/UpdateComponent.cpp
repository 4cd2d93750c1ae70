/*
 * Stores update callbacks and runs them newest first; the scaled delta is fixed before the first
 * call, so a multiplier changed by a callback counts from the next ProcessUpdate.
 */
#include "kit/entity/UpdateComponent.h"

#include <utility>

namespace Orvane {

UpdateComponent& UpdateComponent::OnUpdate(std::function<void(float delta)> callback) {
    _updateCallbacks.push_back(std::move(callback));
    return *this;
}

void UpdateComponent::ProcessUpdate(float delta) {
    const float scaled = delta * _timeMultiplier;
    for (std::size_t i = _updateCallbacks.size(); i-- > 0;) {
        _updateCallbacks[i](scaled);
    }
}

}  // namespace Orvane
