/*
 * Advances an agent by one time step: it drops a stale target, looks for a new one, moves, and
 * then looks for the next. _position keeps where the last move left the agent and _targetPosition
 * the goal carried between calls, so one processor should serve a single agent. Observers are told
 * last, once the state has settled.
 */
#include "kit/paths/MovementProcessor.h"

#include "kit/paths/PathUtils.h"

namespace Orvane {

namespace {

bool IsNear(engine::Vector2 a, engine::Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }

engine::Vector2 Unit(engine::Vector2 from, engine::Vector2 to) { return (to - from).Normalized(); }

bool Differ(const std::optional<engine::Vector2>& a, const std::optional<engine::Vector2>& b) {
    if (a.has_value() != b.has_value()) {
        return true;
    }
    return a && !IsNear(*a, *b);
}

// A finder's answer at the position itself counts as none.
std::optional<engine::Vector2> Away(std::optional<engine::Vector2> found, engine::Vector2 position) {
    return found && IsNear(*found, position) ? std::nullopt : found;
}

}  // namespace

void MovementProcessor::ProcessUpdate(IMoveAgent& agent, float delta) {
    const std::optional<engine::Vector2> before = _targetPosition;

    // A gap of 1e-5 or more from the last written position means something else moved the agent.
    // Before the first move _position is empty and the test is skipped.
    if (_targetPosition && _position && !IsNear(agent.Position(), *_position)) {
        _targetPosition.reset();
    }

    bool maintain = false;
    if (!_targetPosition) {
        const engine::Vector2 p = agent.Position();
        const std::optional<engine::Vector2> found = Away(_triggerFinder.Find(p, std::nullopt), p);
        if (found) {
            _targetPosition = found;
            agent.SetDirection(Unit(p, *found));
        } else {
            maintain = true;
        }
    }

    if (_targetPosition) {
        const engine::Vector2 p = agent.Position();
        // The heading is worked out afresh from the current position, so rounding errors of
        // earlier steps do not build up.
        const TranslateResult step =
            PathUtils::Translate(p, *_targetPosition, Unit(p, *_targetPosition), agent.Speed() * delta);
        agent.SetPosition(step.position);
        _position = step.position;
        if (step.reached) {
            _targetPosition.reset();
            maintain = true;
        }
    }

    // Comes after the move so that the finder is asked from the new position.
    if (maintain) {
        const engine::Vector2 p = agent.Position();
        const std::optional<engine::Vector2> found = Away(_maintainFinder.Find(p, agent.Direction()), p);
        if (found) {
            _targetPosition = found;
            agent.SetDirection(Unit(p, *found));
        } else {
            agent.SetDirection(std::nullopt);
        }
    }

    const std::optional<engine::Vector2> after = _targetPosition;
    // Only the net change counts: a target found and reached within one step, with none to follow,
    // goes from nothing to nothing and sends no event.
    if (Differ(before, after)) {
        DispatchEvent([&](const MovementProcessorObserver& observer) {
            if (observer.OnTargetPositionChanged) {
                observer.OnTargetPositionChanged(before, after);
            }
        });
    }
}

}  // namespace Orvane
