#pragma once

#include "platform/input/Keyboard.h"
#include "presentation/interaction/IInputDetector.h"

namespace Orvane {

// Triggered while a key is held (as of the frame's input poll).
class KeyDetector final : public IInputDetector {
public:
    explicit KeyDetector(engine::Key code) : _code(code) {}

    [[nodiscard]] bool IsTriggered() const override { return engine::Keyboard::IsHeld(_code); }
    void Dispose() override {}

private:
    engine::Key _code;
};

}  // namespace Orvane
