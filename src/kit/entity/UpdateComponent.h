#pragma once

#include <functional>
#include <vector>

#include "kit/entity/EntityComponent.h"

namespace Orvane {

// The per-step callbacks of an entity, run by the update activity. Callbacks are added when the
// object is created and serve every pooled use; they cannot be removed.
class UpdateComponent final : public EntityComponent {
public:
    UpdateComponent() { _updateCallbacks.reserve(1); }

    [[nodiscard]] float TimeMultiplier() const { return _timeMultiplier; }
    void SetTimeMultiplier(float multiplier) { _timeMultiplier = multiplier; }

    // Appends a callback taking the step's delta in seconds; answers this component for chaining.
    UpdateComponent& OnUpdate(std::function<void(float delta)> callback);

    // Calls the callbacks from the last added to the first, each with delta * TimeMultiplier().
    void ProcessUpdate(float delta);

private:
    std::vector<std::function<void(float)>> _updateCallbacks;
    float _timeMultiplier = 1.0f;
};

}  // namespace Orvane
