#pragma once

#include <memory>

#include "gameplay/input/IInputDetector.h"

namespace App {

class IButtonController;

// The level screen's on-screen controls: the move controller's direction snapped to its
// dominant axis (ties go vertical, zero when both components are about 0), and four latched
// buttons, each press answered true once. Any of them may be missing.
class TouchInputDetector final : public IInputDetector {
public:
    TouchInputDetector(std::shared_ptr<IMoveController> move, std::shared_ptr<IButtonController> fire,
                       std::shared_ptr<IButtonController> shield, std::shared_ptr<IButtonController> grenade,
                       std::shared_ptr<IButtonController> changeSkin);

    [[nodiscard]] engine::Vector2 GetDirection() override;
    // Reads and clears the button of type; false without one. A value outside the enumeration
    // throws std::out_of_range naming "type".
    [[nodiscard]] bool IsPressed(ButtonControllerType type) override;

private:
    std::shared_ptr<IMoveController> _moveController;
    std::shared_ptr<IButtonController> _bombButton;
    std::shared_ptr<IButtonController> _shieldButton;
    std::shared_ptr<IButtonController> _throughBombButton;
    std::shared_ptr<IButtonController> _throughSoftBlockButton;
};

}  // namespace App
