#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace App {

// A dialog's backdrop that forwards a press to whoever set the callback.
class DialogFadeBackground final : public engine::Component {
public:
    [[nodiscard]] const std::function<void()>& PressedCallback() const noexcept { return _pressedCallback; }
    void SetPressedCallback(std::function<void()> callback) { _pressedCallback = std::move(callback); }

    // Calls the callback when one is set.
    void OnPressed() {
        if (_pressedCallback) _pressedCallback();
    }

private:
    std::function<void()> _pressedCallback;
};

}  // namespace App
