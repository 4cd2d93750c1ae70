#pragma once

#include "gameplay/contracts/ButtonControllerType.h"
#include "platform/core/Vector.h"

namespace App {

// The hero's input source: a direction and the control buttons, polled once per fixed step.
class IInputDetector {
public:
    virtual ~IInputDetector() = default;

    // A unit vector along one axis, or zero.
    [[nodiscard]] virtual engine::Vector2 GetDirection() = 0;
    // Whether the button is pressed; a latched press may be consumed by the read.
    [[nodiscard]] virtual bool IsPressed(ButtonControllerType type) = 0;
};

// A source of a raw move direction, such as the on-screen joystick.
class IMoveController {
public:
    virtual ~IMoveController() = default;

    [[nodiscard]] virtual engine::Vector2 Direction() const = 0;
};

}  // namespace App
