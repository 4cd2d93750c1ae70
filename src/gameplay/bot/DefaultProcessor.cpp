/*
 * Drives movement by passing its two finders, as one-element lists, to the shared
 * ProcessorSteps::Update, with _state carrying the progress from one update to the next.
 */
#include "gameplay/bot/DefaultProcessor.h"

#include <array>

#include "gameplay/bot/DefaultFinder.h"

namespace App {

DefaultProcessor::DefaultProcessor(std::shared_ptr<DefaultFinder> triggerFinder,
                                   std::shared_ptr<DefaultFinder> maintainFinder,
                                   ProcessorCompleteCallback completeCallback)
    : _triggerFinder(ProcessorSteps::RequireFinder(std::move(triggerFinder), "DefaultProcessor")),
      _maintainFinder(ProcessorSteps::RequireFinder(std::move(maintainFinder), "DefaultProcessor")) {
    _state.completeCallback = std::move(completeCallback);
}

void DefaultProcessor::ProcessUpdate(Orvane::IMoveAgent& agent, float delta) {
    const std::array<DefaultFinder*, 1> triggers{_triggerFinder.get()};
    const std::array<DefaultFinder*, 1> maintains{_maintainFinder.get()};
    // Keep this as the last use of members: the completion callback may destroy the processor
    // during the call.
    ProcessorSteps::Update(_state, *this, agent, delta, triggers, maintains);
}

}  // namespace App
