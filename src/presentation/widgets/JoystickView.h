#pragma once

#include <string>

#include "core/observers/ObserverManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "presentation/widgets/IJoystick.h"

namespace engine {
class Canvas;
}

namespace Orvane {

// An on-screen joystick: a background circle with a handle inside it. Presses and drags on its
// own area (give its object a raycast image) become a direction with a dead zone, optional
// snapping to the axes and three placement behaviours.
class JoystickView final : public engine::Component,
                           public virtual IJoystick,
                           public ObserverManager<JoystickObserver>,
                           public engine::IPointerHandler {
public:
    using ObserverManager<JoystickObserver>::AddObserver;
    using ObserverManager<JoystickObserver>::DispatchEvent;

    // Set by the template's builder: the background must be a child of this object and the
    // handle a child of the background.
    void SetBackground(engine::RectTransform& background) { _background = background; }
    void SetHandle(engine::RectTransform& handle) { _handle = handle; }

    [[nodiscard]] JoystickType Type() const override { return _type; }
    // Once set up, a change to Fixed puts the background back where it started.
    void SetType(JoystickType type) override;
    [[nodiscard]] JoystickAxis Axis() const override { return _axis; }
    void SetAxis(JoystickAxis axis) override { _axis = axis; }
    [[nodiscard]] float HandleRange() const override { return _handleRange; }
    void SetHandleRange(float range) override;  // stores the absolute value
    [[nodiscard]] float DeadZone() const override { return _deadZone; }
    void SetDeadZone(float deadZone) override;  // stores the absolute value
    [[nodiscard]] float MoveThreshold() const override { return _moveThreshold; }
    void SetMoveThreshold(float threshold) override { _moveThreshold = threshold; }
    [[nodiscard]] bool SnapX() const override { return _snapX; }
    void SetSnapX(bool snap) override { _snapX = snap; }
    [[nodiscard]] bool SnapY() const override { return _snapY; }
    void SetSnapY(bool snap) override { _snapY = snap; }

    [[nodiscard]] float Horizontal() const;
    [[nodiscard]] float Vertical() const;
    [[nodiscard]] engine::Vector2 Direction() const override { return {Horizontal(), Vertical()}; }

    // The designer's check: the empty string when valid, otherwise "Background must be children
    // of this", "Handle must be children of background", "Handle range must not be negative" or
    // "Dead zone must not be negative".
    [[nodiscard]] std::string Validate() const;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    [[nodiscard]] float Snap(float value, bool horizontal) const;

    engine::Ref<engine::RectTransform> _background;
    engine::Ref<engine::RectTransform> _handle;
    JoystickAxis _axis = JoystickAxis::Both;
    JoystickType _type = JoystickType::Fixed;
    float _handleRange = 1.0f;
    float _deadZone = 0.0f;
    float _moveThreshold = 1.0f;
    bool _snapX = false;
    bool _snapY = false;
    bool _initialized = false;
    engine::Ref<engine::RectTransform> _baseRect;
    engine::Ref<engine::Canvas> _canvas;
    engine::Vector2 _originalPosition{0.0f, 0.0f};
    engine::Vector2 _input{0.0f, 0.0f};
};

}  // namespace Orvane
