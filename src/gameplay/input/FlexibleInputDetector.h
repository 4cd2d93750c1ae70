#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "gameplay/input/IInputDetector.h"

namespace App {

// Forwards to a replaceable inner detector; the level host installs the level screen's detector
// at each level load. Asking it without an inner detector is a caller error.
class FlexibleInputDetector final : public IInputDetector {
public:
    [[nodiscard]] const std::shared_ptr<IInputDetector>& InputDetector() const { return _inputDetector; }
    void SetInputDetector(std::shared_ptr<IInputDetector> detector) { _inputDetector = std::move(detector); }

    [[nodiscard]] engine::Vector2 GetDirection() override { return Inner().GetDirection(); }
    [[nodiscard]] bool IsPressed(ButtonControllerType type) override { return Inner().IsPressed(type); }

private:
    IInputDetector& Inner() const {
        if (_inputDetector == nullptr) {
            throw std::logic_error("FlexibleInputDetector has no input detector: install one before the first step");
        }
        return *_inputDetector;
    }

    std::shared_ptr<IInputDetector> _inputDetector;
};

}  // namespace App
