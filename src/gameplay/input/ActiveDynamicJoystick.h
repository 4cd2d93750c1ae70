#pragma once

#include "platform/input/OnScreenJoystick.h"

namespace App {

// An on-screen joystick whose base jumps to the touch point and follows the finger once it is
// dragged past MoveThreshold (in background radii); it returns home on release.
class ActiveDynamicJoystick : public engine::OnScreenJoystick {
public:
    [[nodiscard]] float MoveThreshold() const { return _moveThreshold; }
    void SetMoveThreshold(float value);

protected:
    void Start() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius,
                     const engine::Camera* camera) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    float _moveThreshold = 1.0f;
    engine::Vector2 _originalPosition{0.0f, 0.0f};
};

// An on-screen joystick whose base jumps to the touch point and returns home on release.
class ActiveFloatingJoystick : public engine::OnScreenJoystick {
protected:
    void Start() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    engine::Vector2 _originalPosition{0.0f, 0.0f};
};

}  // namespace App
