/*
 * Turns one pointer's drag into a direction and a handle offset. Pointer events arrive through the
 * Input subscription made in Awake; OnPointer filters them, claims a pointer on a press inside the
 * area and passes that pointer's later events to the hooks. OnDrag writes the raw offset to
 * _input, HandleInput then limits it in place, and the handle is placed from the result. Release
 * or disabling zeroes both.
 */
#include "platform/input/OnScreenJoystick.h"

#include <cmath>

namespace engine {

void OnScreenJoystick::SetHandleRange(float range) noexcept { _handleRange = std::fabs(range); }
void OnScreenJoystick::SetDeadZone(float deadZone) noexcept { _deadZone = std::fabs(deadZone); }

Vector2 OnScreenJoystick::ScreenPointToAnchoredPosition(Vector2 screenPoint) const noexcept {
    // Flips y about the area's bottom edge: with area y 100 and height 400, screen y 450 becomes
    // 50.
    return {screenPoint.x - _area.x, _area.y + _area.height - screenPoint.y};
}

Vector2 OnScreenJoystick::BackgroundScreenCentre() const noexcept {
    return {_area.x + _background.anchoredPosition.x, _area.y + _area.height - _background.anchoredPosition.y};
}

void OnScreenJoystick::Awake() {
    // The subscription lives as long as the component; pointer events reach it only while it
    // is active and enabled.
    _subscription = Input::AddPointerListener([this](const PointerEvent& event) { OnPointer(event); });
}

void OnScreenJoystick::Update() { EnsureStarted(); }

void OnScreenJoystick::OnDisable() {
    // A joystick switched off mid-drag lets go, so the hero does not keep driving.
    if (_pointer) {
        PointerEvent up{*_pointer, PointerPhase::Up, BackgroundScreenCentre()};
        // Cleared before the hook, so IsPressed already reads false inside OnPointerUp; the copy
        // in the event keeps the id.
        _pointer.reset();
        OnPointerUp(up);
    }
}

void OnScreenJoystick::OnDestroy() { _subscription.Reset(); }

void OnScreenJoystick::EnsureStarted() {
    if (_started) return;
    _started = true;
    Start();
}

void OnScreenJoystick::OnPointer(const PointerEvent& event) {
    if (!IsActiveAndEnabled()) return;
    EnsureStarted();
    switch (event.phase) {
        case PointerPhase::Down: {
            if (_pointer) return;  // one finger steers at a time
            // The left and top edges count as inside, the right and bottom ones do not.
            const bool inside = event.position.x >= _area.x && event.position.x < _area.x + _area.width &&
                                event.position.y >= _area.y && event.position.y < _area.y + _area.height;
            if (!inside) return;
            _pointer = event.pointerId;
            OnPointerDown(event);
            break;
        }
        case PointerPhase::Move:
            if (_pointer == event.pointerId) OnDrag(event);
            break;
        case PointerPhase::Up:
            if (_pointer == event.pointerId) {
                _pointer.reset();
                OnPointerUp(event);
            }
            break;
    }
}

void OnScreenJoystick::OnPointerDown(const PointerEvent& event) { OnDrag(event); }

void OnScreenJoystick::OnDrag(const PointerEvent& event) {
    const Vector2 radius = _background.size * 0.5f;
    // Avoids dividing by zero for an empty background; input and handle keep their last values.
    if (!(radius.x > 0.0f) || !(radius.y > 0.0f)) return;
    const Vector2 centre = BackgroundScreenCentre();
    // Screen y runs down, the joystick's up.
    _input = {(event.position.x - centre.x) / radius.x, (centre.y - event.position.y) / radius.y};
    if (_axes == JoystickAxes::Horizontal) _input.y = 0.0f;
    if (_axes == JoystickAxes::Vertical) _input.x = 0.0f;
    const float magnitude = _input.Length();
    const Vector2 normalised = magnitude > 0.00001f ? _input / magnitude : Vector2{};
    HandleInput(magnitude, normalised, radius, nullptr);
    // Placed after HandleInput so the handle follows the limited input. With a 200 pixel
    // background, a finger 150 pixels right of centre gives 1.5, cut to 1, and the handle sits 100
    // pixels out at range 1.
    _handle.anchoredPosition = {_input.x * radius.x * _handleRange, _input.y * radius.y * _handleRange};
}

void OnScreenJoystick::OnPointerUp(const PointerEvent&) {
    _input = {0.0f, 0.0f};
    _handle.anchoredPosition = {0.0f, 0.0f};
}

void OnScreenJoystick::HandleInput(float magnitude, Vector2 normalised, Vector2, const Camera*) {
    // Between the dead zone and 1 the raw input stands unscaled, so output jumps from zero to just
    // above the dead zone.
    if (magnitude > _deadZone) {
        if (magnitude > 1.0f) _input = normalised;
    } else {
        _input = {0.0f, 0.0f};
    }
}

}  // namespace engine
