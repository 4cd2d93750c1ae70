#pragma once

#include <memory>
#include <vector>

#include "gameplay/input/IInputDetector.h"

namespace App {

// Several detectors in order: the first non-zero direction wins, and a button is pressed as soon
// as one detector says so (the later ones are not asked, so their latched presses wait).
class MultipleInputDetector final : public IInputDetector {
public:
    explicit MultipleInputDetector(std::vector<std::shared_ptr<IInputDetector>> detectors);

    [[nodiscard]] engine::Vector2 GetDirection() override;
    [[nodiscard]] bool IsPressed(ButtonControllerType type) override;

private:
    std::vector<std::shared_ptr<IInputDetector>> _detectors;
};

}  // namespace App
