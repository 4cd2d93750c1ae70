#pragma once

#include <optional>

#include "core/observers/ObserverManager.h"
#include "kit/paths/IMovementProcessor.h"
#include "kit/paths/IPositionFinder.h"

namespace Orvane {

// Moves an agent toward its target by speed x delta each step. With no target it asks the trigger
// finder (and moves toward its answer in the same step); on arriving it asks the maintain finder
// with the agent's direction (first moved toward in the next step), and without an answer the
// agent stands. Arriving never overshoots: the rest of the step's distance is dropped. An agent
// moved from outside makes the processor drop its target at the next step. The finders must
// outlive the processor; a finder's failure passes through ProcessUpdate.
class MovementProcessor final : public IMovementProcessor, public ObserverManager<MovementProcessorObserver> {
public:
    MovementProcessor(IPositionFinder& triggerFinder, IPositionFinder& maintainFinder)
        : _triggerFinder(triggerFinder), _maintainFinder(maintainFinder) {}

    [[nodiscard]] std::optional<engine::Vector2> TargetPosition() const override { return _targetPosition; }
    void ProcessUpdate(IMoveAgent& agent, float delta) override;

private:
    IPositionFinder& _triggerFinder;
    IPositionFinder& _maintainFinder;
    std::optional<engine::Vector2> _position;
    std::optional<engine::Vector2> _targetPosition;
};

}  // namespace Orvane
