/*
 * Moves the base of an on-screen joystick to where the finger lands and puts it back on release.
 * Start records the home position, pointer down overwrites the base's position, and pointer up
 * restores it. The dynamic variant also drags the base along during input; the floating one leaves
 * it where the touch began.
 */
#include "gameplay/input/ActiveDynamicJoystick.h"

#include <cmath>

namespace App {

// The sign is dropped, so -2 is stored as 2.
void ActiveDynamicJoystick::SetMoveThreshold(float value) { _moveThreshold = std::fabs(value); }

void ActiveDynamicJoystick::Start() {
    _moveThreshold = std::fabs(_moveThreshold);
    OnScreenJoystick::Start();
    _originalPosition = Background().anchoredPosition;
}

// The base is moved before the inherited handling, which therefore runs with the base already at
// the touch point.
void ActiveDynamicJoystick::OnPointerDown(const engine::PointerEvent& event) {
    Background().anchoredPosition = ScreenPointToAnchoredPosition(event.position);
    OnScreenJoystick::OnPointerDown(event);
}

// Only the excess over the threshold moves the base, scaled by the radius on each axis. With
// threshold 1, magnitude 1.5, direction (1, 0) and radius 100, the base shifts 50 to the right.
void ActiveDynamicJoystick::HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius,
                                        const engine::Camera* camera) {
    if (magnitude > _moveThreshold) {
        const float beyond = magnitude - _moveThreshold;
        Background().anchoredPosition =
            Background().anchoredPosition +
            engine::Vector2{normalised.x * beyond * radius.x, normalised.y * beyond * radius.y};
    }
    OnScreenJoystick::HandleInput(magnitude, normalised, radius, camera);
}

void ActiveDynamicJoystick::OnPointerUp(const engine::PointerEvent& event) {
    OnScreenJoystick::OnPointerUp(event);
    Background().anchoredPosition = _originalPosition;
}

void ActiveFloatingJoystick::Start() {
    OnScreenJoystick::Start();
    _originalPosition = Background().anchoredPosition;
}

void ActiveFloatingJoystick::OnPointerDown(const engine::PointerEvent& event) {
    Background().anchoredPosition = ScreenPointToAnchoredPosition(event.position);
    OnScreenJoystick::OnPointerDown(event);
}

void ActiveFloatingJoystick::OnPointerUp(const engine::PointerEvent& event) {
    OnScreenJoystick::OnPointerUp(event);
    Background().anchoredPosition = _originalPosition;
}

}  // namespace App
