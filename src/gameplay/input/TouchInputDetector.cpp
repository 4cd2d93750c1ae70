/*
 * Translates on-screen controls into the detector's terms. GetDirection reduces an analogue stick
 * to one of four unit directions, and IsPressed picks the button for a type and consumes its
 * press. Since the read clears the latch, two callers polling the same button would take presses
 * from each other.
 */
#include "gameplay/input/TouchInputDetector.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "gameplay/contracts/IButtonController.h"

namespace App {

// The last two member names differ from their roles here: grenade is kept in _throughBombButton
// and changeSkin in _throughSoftBlockButton.
TouchInputDetector::TouchInputDetector(std::shared_ptr<IMoveController> move, std::shared_ptr<IButtonController> fire,
                                       std::shared_ptr<IButtonController> shield,
                                       std::shared_ptr<IButtonController> grenade,
                                       std::shared_ptr<IButtonController> changeSkin)
    : _moveController(std::move(move)),
      _bombButton(std::move(fire)),
      _shieldButton(std::move(shield)),
      _throughBombButton(std::move(grenade)),
      _throughSoftBlockButton(std::move(changeSkin)) {}

engine::Vector2 TouchInputDetector::GetDirection() {
    if (_moveController == nullptr) return {};
    const engine::Vector2 d = _moveController->Direction();
    // About zero means below a few of the smallest positive floats: any real tilt steers.
    constexpr float epsilon = 8.0f * std::numeric_limits<float>::denorm_min();
    // Both components must be about zero; one alone still leaves a direction.
    if (std::fabs(d.x) < epsilon && std::fabs(d.y) < epsilon) return {};
    // (0.6, -0.3) becomes (1, 0), and the tie (0.5, -0.5) falls through to give (0, -1).
    if (std::fabs(d.x) > std::fabs(d.y)) return {d.x > 0.0f ? 1.0f : -1.0f, 0.0f};
    return {0.0f, d.y > 0.0f ? 1.0f : -1.0f};
}

bool TouchInputDetector::IsPressed(ButtonControllerType type) {
    IButtonController* button = nullptr;
    switch (type) {
        case ButtonControllerType::Fire:
            button = _bombButton.get();
            break;
        case ButtonControllerType::Shield:
            button = _shieldButton.get();
            break;
        case ButtonControllerType::Grenade:
            button = _throughBombButton.get();
            break;
        case ButtonControllerType::ChangeSkin:
            button = _throughSoftBlockButton.get();
            break;
        default:
            throw std::out_of_range("type");
    }
    // An absent button is tolerated, unlike an unknown type, which has already thrown.
    if (button == nullptr) return false;
    // The state is saved before it is cleared, since clearing first would lose the press.
    const bool pressed = button->IsPressed();
    button->SetIsPressed(false);
    return pressed;
}

}  // namespace App
