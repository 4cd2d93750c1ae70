#pragma once

#include <functional>
#include <optional>

#include "core/observers/ObserverManager.h"
#include "kit/paths/IMoveAgent.h"

namespace Orvane {

// Observer record of a movement processor.
struct MovementProcessorObserver {
    // The previous and the new target; called after the step that changed it.
    std::function<void(std::optional<engine::Vector2> before, std::optional<engine::Vector2> after)>
        OnTargetPositionChanged;
};

// Steers one agent from step to step toward targets that position finders choose.
class IMovementProcessor : public virtual IObserverManager<MovementProcessorObserver> {
public:
    [[nodiscard]] virtual std::optional<engine::Vector2> TargetPosition() const = 0;
    // One simulation step of delta seconds; the owner calls it once per step.
    virtual void ProcessUpdate(IMoveAgent& agent, float delta) = 0;
};

}  // namespace Orvane
