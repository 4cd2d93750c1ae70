/*
 * Runs one movement update for a processor: choose a target, move, choose the next one, notify,
 * then test for the end. A trigger answer is followed in the same update, while a maintain answer
 * is stored and followed from the next one. While the agent is still on its way to a target, no
 * finder is queried. The end tests read what the finders remember from their last query, so they
 * come after the queries. ProcessorState carries the target and the last written position from one
 * update to the next.
 */
#include "gameplay/bot/ProcessorSteps.h"

#include <stdexcept>
#include <string>

#include "gameplay/bot/DefaultFinder.h"
#include "gameplay/world/Utils.h"
#include "kit/paths/IMoveAgent.h"

namespace App {

namespace {

// Compares squared lengths, so 1e-10 means that points closer than about 0.00001 count as equal.
bool Same(engine::Vector2 a, engine::Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }

// A target gained or lost is a difference; two empty ones are not.
bool Differs(const std::optional<engine::Vector2>& a, const std::optional<engine::Vector2>& b) {
    if (a.has_value() != b.has_value()) {
        return true;
    }
    return a && !Same(*a, *b);
}

// The first answer in priority order; an answer that is the agent's own position counts as none.
std::optional<engine::Vector2> Ask(std::span<DefaultFinder* const> finders, engine::Vector2 position,
                                   std::optional<engine::Vector2> direction) {
    std::optional<engine::Vector2> found;
    for (DefaultFinder* finder : finders) {
        found = finder->Find(position, direction);
        if (found) {
            break;
        }
    }
    // Going to where the agent already stands would give a zero-length direction. The loop has
    // ended by then, so a lower-priority finder is not asked instead.
    if (found && Same(*found, position)) {
        found.reset();
    }
    return found;
}

}  // namespace

std::shared_ptr<DefaultFinder> ProcessorSteps::RequireFinder(std::shared_ptr<DefaultFinder> finder,
                                                             const char* processor) {
    if (!finder) {
        throw std::invalid_argument(std::string(processor) + " needs every finder (one is null)");
    }
    return finder;
}

void ProcessorSteps::Complete(ProcessorState& state, bool success) {
    // A copy: the callback may destroy the processor, and with it the stored function.
    ProcessorCompleteCallback callback = state.completeCallback;
    // Set before the callback runs, so an update started from within it returns at once and cannot
    // report again.
    state.isComplete = true;
    if (callback) {
        callback(success);
    }
}

void ProcessorSteps::Update(ProcessorState& state,
                            Orvane::IObserverManager<Orvane::MovementProcessorObserver>& observers,
                            Orvane::IMoveAgent& agent, float delta, std::span<DefaultFinder* const> triggerFinders,
                            std::span<DefaultFinder* const> maintainFinders) {
    if (state.isComplete) {
        return;
    }
    // Kept for the comparison after the move: a target that is dropped and then chosen again at
    // the same place causes no event.
    const std::optional<engine::Vector2> before = state.targetPosition;

    // Something else moved the agent: the target may no longer make sense.
    if (state.targetPosition && state.position && !Same(agent.Position(), *state.position)) {
        state.targetPosition.reset();
    }

    bool maintain = false;
    if (!state.targetPosition) {
        const engine::Vector2 p = agent.Position();
        // Trigger finders get no direction, unlike the maintain finders, which receive the agent's
        // current one.
        if (const std::optional<engine::Vector2> found = Ask(triggerFinders, p, std::nullopt)) {
            state.targetPosition = found;
            agent.SetDirection((*found - p).Normalized());
        } else {
            maintain = true;
        }
    }

    if (state.targetPosition) {
        const engine::Vector2 p = agent.Position();
        const engine::Vector2 target = *state.targetPosition;
        // The step length is speed times delta: at speed 3 and a delta of 0.5 the agent may cover
        // 1.5 units.
        const TranslateResult step = Utils::Translate(p, target, (target - p).Normalized(), agent.Speed() * delta);
        agent.SetPosition(step.position);
        // Remembered so that the next update can tell this move from one made by something else.
        state.position = step.position;
        if (step.reached) {
            // The leftover distance is dropped: the next target is first moved toward next update.
            state.targetPosition.reset();
            maintain = true;
        }
    }

    if (maintain) {
        const engine::Vector2 p = agent.Position();
        if (const std::optional<engine::Vector2> found = Ask(maintainFinders, p, agent.Direction())) {
            state.targetPosition = found;
            agent.SetDirection((*found - p).Normalized());
        } else {
            // With nothing to walk to, the direction is cleared so that the old heading does not
            // linger.
            agent.SetDirection(std::nullopt);
        }
    }

    if (Differs(before, state.targetPosition)) {
        const std::optional<engine::Vector2> after = state.targetPosition;
        observers.DispatchEvent([&](const Orvane::MovementProcessorObserver& observer) {
            if (observer.OnTargetPositionChanged) {
                observer.OnTargetPositionChanged(before, after);
            }
        });
    }

    // Arrival wins over giving up: the task is reported once.
    const engine::Vector2 position = agent.Position();
    for (std::span<DefaultFinder* const> role : {triggerFinders, maintainFinders}) {
        for (DefaultFinder* finder : role) {
            if (const std::optional<engine::Vector2> target = finder->TargetPosition();
                target && Same(*target, position)) {
                // Return straight after completing, since the callback may have destroyed the
                // state and the finders.
                Complete(state, true);
                return;
            }
        }
    }
    // One finder still willing to look keeps the processor running; failure is reported only once
    // all of them have given up.
    for (std::span<DefaultFinder* const> role : {triggerFinders, maintainFinders}) {
        for (DefaultFinder* finder : role) {
            if (finder->CouldLookingForTarget()) {
                return;
            }
        }
    }
    Complete(state, false);
}

}  // namespace App
