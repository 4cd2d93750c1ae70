#pragma once

#include "platform/core/Vector.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <optional>

namespace engine {

class Camera;

// A rectangle of an on-screen control. anchoredPosition is its centre in pixels measured from
// the joystick area's bottom-left corner, y up; size is its width and height in pixels.
struct ScreenRect {
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 size{0.0f, 0.0f};
};

// Which input axes a joystick reports.
enum class JoystickAxes { Both, Horizontal, Vertical };

// Base of the on-screen joysticks: a background circle (Background) with a handle inside it,
// both in screen space over a press area (Area, screen pixels from the top-left corner, y down).
// A press inside the area takes that pointer; dragging it moves the handle and sets Direction,
// a vector within the unit circle (a magnitude at or below DeadZone reads as zero); releasing
// it recentres. Variants override the hooks and call the base versions from them.
class OnScreenJoystick : public Component {
public:
    // Output, up to length 1; y up.
    [[nodiscard]] Vector2 Direction() const noexcept { return _input; }
    [[nodiscard]] bool IsPressed() const noexcept { return _pointer.has_value(); }

    // How far the handle may travel, as a fraction of the background's half size (>= 0).
    [[nodiscard]] float HandleRange() const noexcept { return _handleRange; }
    void SetHandleRange(float range) noexcept;
    // Raw magnitudes (in background half sizes) at or below it read as zero (>= 0).
    [[nodiscard]] float DeadZone() const noexcept { return _deadZone; }
    void SetDeadZone(float deadZone) noexcept;
    [[nodiscard]] JoystickAxes Axes() const noexcept { return _axes; }
    void SetAxes(JoystickAxes axes) noexcept { _axes = axes; }

    // Where presses start, in screen pixels (top-left origin, y down).
    struct AreaRect {
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    };
    [[nodiscard]] const AreaRect& Area() const noexcept { return _area; }
    void SetArea(const AreaRect& area) noexcept { _area = area; }
    [[nodiscard]] ScreenRect& Background() noexcept { return _background; }
    [[nodiscard]] const ScreenRect& Background() const noexcept { return _background; }
    // The handle's anchoredPosition is relative to the background's centre.
    [[nodiscard]] const ScreenRect& Handle() const noexcept { return _handle; }
    [[nodiscard]] ScreenRect& Handle() noexcept { return _handle; }

    // A screen point as an anchored position in the area's space (see ScreenRect).
    [[nodiscard]] Vector2 ScreenPointToAnchoredPosition(Vector2 screenPoint) const noexcept;
    // The background's centre in screen pixels.
    [[nodiscard]] Vector2 BackgroundScreenCentre() const noexcept;

protected:
    // Runs once, before the first pointer event or update reaches the joystick.
    virtual void Start() {}
    // A press inside the area took a pointer; the base handles it as a drag.
    virtual void OnPointerDown(const PointerEvent& event);
    // The taken pointer moved: computes the raw input and calls HandleInput.
    virtual void OnDrag(const PointerEvent& event);
    // The taken pointer went up: input and handle back to zero.
    virtual void OnPointerUp(const PointerEvent& event);
    // Turns the raw input (magnitude, its unit direction, the background's half size in pixels)
    // into Direction: zero within the dead zone, clamped to the unit circle beyond 1. Screen-space
    // joysticks pass a null camera.
    virtual void HandleInput(float magnitude, Vector2 normalised, Vector2 radius, const Camera* camera);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The current input; variants may read or reset it from their hooks.
    Vector2 _input{0.0f, 0.0f};

private:
    void EnsureStarted();
    void OnPointer(const PointerEvent& event);

    AreaRect _area;
    ScreenRect _background{{0.0f, 0.0f}, {200.0f, 200.0f}};
    ScreenRect _handle{{0.0f, 0.0f}, {80.0f, 80.0f}};
    float _handleRange = 1.0f;
    float _deadZone = 0.0f;
    JoystickAxes _axes = JoystickAxes::Both;
    std::optional<std::int64_t> _pointer;
    PointerSubscription _subscription;
    bool _started = false;
};

}  // namespace engine
