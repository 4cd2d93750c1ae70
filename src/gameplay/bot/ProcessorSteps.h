#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "kit/paths/IMovementProcessor.h"
#include "platform/core/Vector.h"

namespace Orvane {
class IMoveAgent;
}

namespace App {

class DefaultFinder;

// Called once with true when the agent reached a finder's target, false when every finder gave up.
using ProcessorCompleteCallback = std::function<void(bool success)>;

// What a computer-player movement processor keeps between updates.
struct ProcessorState {
    std::optional<engine::Vector2> position;        // where the processor last put the agent
    std::optional<engine::Vector2> targetPosition;  // the current target
    ProcessorCompleteCallback completeCallback;
    bool isComplete = false;
};

// The update shared by the computer player's movement processors. Each role has its finders in
// priority order: a lower one is asked only when the ones before it answer none.
struct ProcessorSteps {
    // One update: keep or drop the target, ask the trigger finders when there is none, move the
    // agent toward it, ask the maintain finders on arrival (or when nothing triggered), tell the
    // observers when the target changed, then report arrival or give-up. Observers must not
    // destroy the processor; the completion callback may.
    static void Update(ProcessorState& state, Orvane::IObserverManager<Orvane::MovementProcessorObserver>& observers,
                       Orvane::IMoveAgent& agent, float delta, std::span<DefaultFinder* const> triggerFinders,
                       std::span<DefaultFinder* const> maintainFinders);
    // Marks the processor complete, then calls the callback (when set). The state must not be
    // touched afterwards: the callback may have destroyed its owner.
    static void Complete(ProcessorState& state, bool success);
    // The finder itself; throws std::invalid_argument naming the processor when it is null.
    static std::shared_ptr<DefaultFinder> RequireFinder(std::shared_ptr<DefaultFinder> finder, const char* processor);
};

}  // namespace App
