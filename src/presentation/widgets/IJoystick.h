#pragma once

#include <cstdint>
#include <functional>

#include "core/observers/ObserverManager.h"
#include "platform/core/Vector.h"

namespace Orvane {

enum class JoystickType : std::int32_t {
    Fixed = 0,     // the background stays where it was placed
    Floating = 1,  // the background jumps to the press point and returns on release
    Dynamic = 2,   // like floating, and it follows the finger dragged beyond the move threshold
};

enum class JoystickAxis : std::int32_t { Both = 0, Horizontal = 1, Vertical = 2 };

struct JoystickObserver {
    std::function<void(engine::Vector2 direction)> OnDirectionChanged;
};

// An on-screen joystick: a direction in the unit circle, reported to observers on every change.
class IJoystick : public virtual IObserverManager<JoystickObserver> {
public:
    [[nodiscard]] virtual JoystickType Type() const = 0;
    virtual void SetType(JoystickType type) = 0;
    [[nodiscard]] virtual JoystickAxis Axis() const = 0;
    virtual void SetAxis(JoystickAxis axis) = 0;
    // How far the handle may travel, as a fraction of the background's half size.
    [[nodiscard]] virtual float HandleRange() const = 0;
    virtual void SetHandleRange(float range) = 0;
    // Input magnitudes at or below it read as zero (in units of the background's half size).
    [[nodiscard]] virtual float DeadZone() const = 0;
    virtual void SetDeadZone(float deadZone) = 0;
    [[nodiscard]] virtual float MoveThreshold() const = 0;
    virtual void SetMoveThreshold(float threshold) = 0;
    [[nodiscard]] virtual bool SnapX() const = 0;
    virtual void SetSnapX(bool snap) = 0;
    [[nodiscard]] virtual bool SnapY() const = 0;
    virtual void SetSnapY(bool snap) = 0;
    [[nodiscard]] virtual engine::Vector2 Direction() const = 0;
};

}  // namespace Orvane
