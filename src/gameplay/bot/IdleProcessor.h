#pragma once

#include <memory>
#include <optional>

#include "core/observers/ObserverManager.h"
#include "gameplay/bot/ProcessorSteps.h"
#include "kit/paths/IMovementProcessor.h"

namespace App {

// Stands still for a time, then reports success. It never moves the agent, has no target and
// never notifies observers.
class IdleProcessor final : public Orvane::IMovementProcessor,
                            public Orvane::ObserverManager<Orvane::MovementProcessorObserver> {
public:
    using Orvane::ObserverManager<Orvane::MovementProcessorObserver>::AddObserver;
    using Orvane::ObserverManager<Orvane::MovementProcessorObserver>::DispatchEvent;

    // idleDuration in seconds; the callback may be empty.
    IdleProcessor(float idleDuration, ProcessorCompleteCallback completeCallback);

    [[nodiscard]] std::optional<engine::Vector2> TargetPosition() const override { return std::nullopt; }
    // Counts delta off the idle time; reports once it reaches 0 or less.
    void ProcessUpdate(Orvane::IMoveAgent& agent, float delta) override;

private:
    ProcessorState _state;
    float _idleDuration;
};

}  // namespace App
