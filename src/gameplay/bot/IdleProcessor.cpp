/*
 * Uses the stored duration itself as the countdown, so an instance serves one wait; completion
 * goes through ProcessorSteps::Complete, and the flag set there ends later updates.
 */
#include "gameplay/bot/IdleProcessor.h"

namespace App {

IdleProcessor::IdleProcessor(float idleDuration, ProcessorCompleteCallback completeCallback)
    : _idleDuration(idleDuration) {
    _state.completeCallback = std::move(completeCallback);
}

void IdleProcessor::ProcessUpdate(Orvane::IMoveAgent&, float delta) {
    if (_state.isComplete) {
        return;
    }
    _idleDuration -= delta;
    if (_idleDuration <= 0.0f) {
        ProcessorSteps::Complete(_state, true);
    }
}

}  // namespace App
