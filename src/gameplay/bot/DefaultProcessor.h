#pragma once

#include <memory>
#include <optional>

#include "core/observers/ObserverManager.h"
#include "gameplay/bot/ProcessorSteps.h"
#include "kit/paths/IMovementProcessor.h"

namespace App {

class DefaultFinder;

// Walks an agent toward the targets of a trigger finder (asked when there is no target) and a
// maintain finder (asked on arrival, with the agent's direction), and reports once: true when the
// agent stands on either finder's target, false when both have given up. After the report the
// processor ignores further updates; the owner builds a new one for the next task.
class DefaultProcessor final : public Orvane::IMovementProcessor,
                               public Orvane::ObserverManager<Orvane::MovementProcessorObserver> {
public:
    using Orvane::ObserverManager<Orvane::MovementProcessorObserver>::AddObserver;
    using Orvane::ObserverManager<Orvane::MovementProcessorObserver>::DispatchEvent;

    // Throws std::invalid_argument for a null finder. The callback may be empty.
    DefaultProcessor(std::shared_ptr<DefaultFinder> triggerFinder, std::shared_ptr<DefaultFinder> maintainFinder,
                     ProcessorCompleteCallback completeCallback);

    [[nodiscard]] std::optional<engine::Vector2> TargetPosition() const override { return _state.targetPosition; }
    // See ProcessorSteps::Update; the completion callback may destroy this processor.
    void ProcessUpdate(Orvane::IMoveAgent& agent, float delta) override;

private:
    std::shared_ptr<DefaultFinder> _triggerFinder;
    std::shared_ptr<DefaultFinder> _maintainFinder;
    ProcessorState _state;
};

}  // namespace App
