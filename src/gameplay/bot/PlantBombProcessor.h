#pragma once

#include <memory>
#include <optional>

#include "core/observers/ObserverManager.h"
#include "gameplay/bot/ProcessorSteps.h"
#include "kit/paths/IMovementProcessor.h"

namespace App {

class DefaultFinder;

// As DefaultProcessor with two finders per role: the low-priority one is asked only when the
// high-priority one answers none; arrival is tested on trigger high, trigger low, maintain high
// and maintain low, and the processor gives up when all four have.
class PlantBombProcessor final : public Orvane::IMovementProcessor,
                                 public Orvane::ObserverManager<Orvane::MovementProcessorObserver> {
public:
    using Orvane::ObserverManager<Orvane::MovementProcessorObserver>::AddObserver;
    using Orvane::ObserverManager<Orvane::MovementProcessorObserver>::DispatchEvent;

    // Throws std::invalid_argument for a null finder. The callback may be empty.
    PlantBombProcessor(std::shared_ptr<DefaultFinder> triggerHighPriorityFinder,
                       std::shared_ptr<DefaultFinder> triggerLowPriorityFinder,
                       std::shared_ptr<DefaultFinder> maintainHighPriorityFinder,
                       std::shared_ptr<DefaultFinder> maintainLowPriorityFinder,
                       ProcessorCompleteCallback completeCallback);

    [[nodiscard]] std::optional<engine::Vector2> TargetPosition() const override { return _state.targetPosition; }
    void ProcessUpdate(Orvane::IMoveAgent& agent, float delta) override;

private:
    std::shared_ptr<DefaultFinder> _triggerHighPriorityFinder;
    std::shared_ptr<DefaultFinder> _triggerLowPriorityFinder;
    std::shared_ptr<DefaultFinder> _maintainHighPriorityFinder;
    std::shared_ptr<DefaultFinder> _maintainLowPriorityFinder;
    ProcessorState _state;
};

}  // namespace App
