#pragma once

#include "gameplay/input/IInputDetector.h"

namespace App {

// The keyboard: A/Left, D/Right, W/Up, S/Down steer (a horizontal key wins, opposite keys
// cancel) and Space held is the fire button; the other buttons are never pressed.
class KeyboardInputDetector final : public IInputDetector {
public:
    [[nodiscard]] engine::Vector2 GetDirection() override;
    [[nodiscard]] bool IsPressed(ButtonControllerType type) override;
};

}  // namespace App
