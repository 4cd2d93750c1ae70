#pragma once

#include <functional>
#include <utility>

#include "gameplay/input/IInputDetector.h"

namespace App {

// A move controller whose direction is read from a callback (the level screen's joystick).
// The callback must stay callable while the controller is polled.
class BridgeMoveController final : public IMoveController {
public:
    explicit BridgeMoveController(std::function<engine::Vector2()> controller) : _controller(std::move(controller)) {}

    [[nodiscard]] engine::Vector2 Direction() const override { return _controller ? _controller() : engine::Vector2{}; }

private:
    std::function<engine::Vector2()> _controller;
};

}  // namespace App
