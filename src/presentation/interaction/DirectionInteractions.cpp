/*
 * Turns keys, drags and a joystick into direction vectors. Each source gathers its current vector,
 * and its ProcessUpdate hands that to VectorInteraction::Offer, which decides whether it is worth
 * a Perform. Drag and joystick events only write to a small shared state between updates, so
 * Perform for them happens during ProcessUpdate and not inside the event.
 * DirectionInteractionNormalizer wraps another interaction and narrows its value to one axis.
 */
#include "presentation/interaction/DirectionInteractions.h"

#include <cmath>
#include <stdexcept>

#include "presentation/widgets/IJoystick.h"

namespace Orvane {

namespace {

// Closer than 0.00001: the same value.
bool Same(engine::Vector2 a, engine::Vector2 b) { return (a - b).SqrMagnitude() < 9.9999994e-11f; }

}  // namespace

// Performs on a change to a non-zero vector. Offering (1,0), (1,0), (0,0), (1,0) to a resting
// interaction performs on the first and the last: the repeat is no change, and the return to rest
// is stored silently.
void VectorInteraction::Offer(engine::Vector2 candidate) {
    if (Same(candidate, _value)) {
        // Stored even without a Perform, so the next comparison is against the latest candidate
        // and not the last one performed.
        _value = candidate;
        return;
    }
    _value = candidate;
    if (Same(candidate, engine::Vector2::Zero())) {
        return;
    }
    Perform(_value);
}

DirectionInteraction::DirectionInteraction(std::map<MoveDirection, std::shared_ptr<IInputDetector>> detectors)
    : _detectors(std::move(detectors)),
      _directions{{MoveDirection::Left, {-1.0f, 0.0f}},
                  {MoveDirection::Right, {1.0f, 0.0f}},
                  {MoveDirection::Up, {0.0f, 1.0f}},
                  {MoveDirection::Down, {0.0f, -1.0f}}} {}

void DirectionInteraction::ProcessUpdate(float) {
    engine::Vector2 sum{0.0f, 0.0f};
    for (const auto& [direction, detector] : _detectors) {
        if (detector && detector->IsTriggered()) {
            // Held directions add up: left and right cancel to zero, while left and up give
            // (-1,1), which is not scaled to length 1.
            sum += _directions.at(direction);
        }
    }
    Offer(sum);
}

DragDirectionInteraction::DragDirectionInteraction(engine::EventTrigger& trigger, float minDistance)
    : _trigger(trigger), _minDistance(minDistance) {
    using engine::EventTriggerType;
    // The handlers hold only a weak pointer to the state and never this, so an event arriving
    // after the interaction is gone does nothing.
    std::weak_ptr<engine::Vector2> state = _lastDelta;
    auto rest = [state](const engine::PointerEventData&) {
        if (auto last = state.lock()) *last = engine::Vector2::Zero();
    };
    _entries[0] = trigger.AddEntry(EventTriggerType::BeginDrag, rest);
    _entries[1] = trigger.AddEntry(EventTriggerType::EndDrag, rest);
    const float min = minDistance;
    _entries[2] = trigger.AddEntry(EventTriggerType::Drag, [state, min](const engine::PointerEventData& data) {
        // The threshold is strict: with a minimum of 5, a delta of (3,4) has length 5 and counts
        // as rest, while (6,8) is kept at full length.
        if (auto last = state.lock()) *last = data.delta.Length() > min ? data.delta : engine::Vector2::Zero();
    });
}

DragDirectionInteraction::~DragDirectionInteraction() { Dispose(); }

// Drag events between two updates overwrite each other, so only the latest is offered.
void DragDirectionInteraction::ProcessUpdate(float) { Offer(*_lastDelta); }

void DragDirectionInteraction::Dispose() {
    // The trigger may have been destroyed first, in which case there is nothing to unregister. The
    // Reset below makes a second call, such as the destructor's, harmless.
    if (auto* trigger = _trigger.Get()) {
        for (const auto id : _entries) trigger->RemoveEntry(id);
    }
    _trigger.Reset();
}

JoystickDirectionInteraction::JoystickDirectionInteraction(IJoystick& joystick) {
    // Weak for the same reason as in the drag handlers.
    std::weak_ptr<engine::Vector2> state = _lastDirection;
    _handle.AddObserver(joystick, JoystickObserver{[state](engine::Vector2 direction) {
                            if (auto last = state.lock()) *last = direction;
                        }});
}

void JoystickDirectionInteraction::ProcessUpdate(float) { Offer(*_lastDirection); }

DirectionInteractionNormalizer::DirectionInteractionNormalizer(
    std::shared_ptr<IInputInteraction<engine::Vector2>> interaction)
    : _interaction(std::move(interaction)) {
    if (!_interaction) {
        throw std::invalid_argument("DirectionInteractionNormalizer needs an interaction to wrap");
    }
    // The registry outlives the registration: the handle is disposed before _interaction goes.
    _handle.AddObserver<InputInteractionObserver<engine::Vector2>>(
        *_interaction, {[this](const engine::Vector2& value) { Perform(value); }});
}

engine::Vector2 DirectionInteractionNormalizer::Value() const {
    const engine::Vector2 value = _interaction->Value();
    // Keeps the axis with the larger magnitude, unscaled: (0.5,-0.8) becomes (0,-0.8). A tie goes
    // to the vertical axis, so (1,1) becomes (0,1).
    return std::fabs(value.x) > std::fabs(value.y) ? engine::Vector2{value.x, 0.0f} : engine::Vector2{0.0f, value.y};
}

void DirectionInteractionNormalizer::Dispose() {
    // Unsubscribes first, so nothing the wrapped interaction reports while being disposed comes
    // back here.
    _handle.Dispose();
    _interaction->Dispose();
}

}  // namespace Orvane
