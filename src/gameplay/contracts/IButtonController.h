#pragma once

#include "gameplay/contracts/ButtonControllerType.h"

namespace App {

// A control button of the level screen as the hero's input sees it. The screen's button latches
// IsPressed to true when pressed and never clears it; the reader clears it.
class IButtonController {
public:
    virtual ~IButtonController() = default;

    [[nodiscard]] virtual ButtonControllerType Type() const = 0;
    [[nodiscard]] virtual bool IsPressed() const = 0;
    virtual void SetIsPressed(bool value) = 0;
};

}  // namespace App
