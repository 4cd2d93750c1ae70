/*
 * Drives an agent with four finders by handing them to the shared update in ProcessorSteps. The
 * constructor rejects a null finder, which lets each update pass plain pointers on without
 * checking them. The processor itself holds just the finders and the state that the shared update
 * reads and changes.
 */
#include "gameplay/bot/PlantBombProcessor.h"

#include <array>

#include "gameplay/bot/DefaultFinder.h"

namespace App {

PlantBombProcessor::PlantBombProcessor(std::shared_ptr<DefaultFinder> triggerHighPriorityFinder,
                                       std::shared_ptr<DefaultFinder> triggerLowPriorityFinder,
                                       std::shared_ptr<DefaultFinder> maintainHighPriorityFinder,
                                       std::shared_ptr<DefaultFinder> maintainLowPriorityFinder,
                                       ProcessorCompleteCallback completeCallback)
    : _triggerHighPriorityFinder(
          ProcessorSteps::RequireFinder(std::move(triggerHighPriorityFinder), "PlantBombProcessor")),
      _triggerLowPriorityFinder(
          ProcessorSteps::RequireFinder(std::move(triggerLowPriorityFinder), "PlantBombProcessor")),
      _maintainHighPriorityFinder(
          ProcessorSteps::RequireFinder(std::move(maintainHighPriorityFinder), "PlantBombProcessor")),
      _maintainLowPriorityFinder(
          ProcessorSteps::RequireFinder(std::move(maintainLowPriorityFinder), "PlantBombProcessor")) {
    _state.completeCallback = std::move(completeCallback);
}

void PlantBombProcessor::ProcessUpdate(Orvane::IMoveAgent& agent, float delta) {
    // High must stand before low: the shared update asks in array order and stops at the first
    // answer. The pointers stay valid through the shared pointers held as members.
    const std::array<DefaultFinder*, 2> triggers{_triggerHighPriorityFinder.get(), _triggerLowPriorityFinder.get()};
    const std::array<DefaultFinder*, 2> maintains{_maintainHighPriorityFinder.get(), _maintainLowPriorityFinder.get()};
    // Must stay the last statement, because the completion callback run inside may destroy this
    // processor.
    ProcessorSteps::Update(_state, *this, agent, delta, triggers, maintains);
}

}  // namespace App
