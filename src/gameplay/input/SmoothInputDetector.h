#pragma once

#include <memory>

#include "gameplay/input/IInputDetector.h"

namespace App {

class ICharacterManager;
class IMapManager;
struct MapTile;

// Corner assist: a hero pushed into a solid, unbreakable block that covers only one of the two
// rows (or columns) it spans is steered sideways toward the free one, until it is within
// _upperThreshold of it. Buttons pass through. Makes at most four tile look-ups a call.
class SmoothInputDetector final : public IInputDetector {
public:
    SmoothInputDetector(std::shared_ptr<IInputDetector> detector, std::shared_ptr<ICharacterManager> characterManager,
                        std::shared_ptr<IMapManager> mapManager);

    // The inner direction, or a unit step along the other axis toward the free side. A
    // component that is not a number throws std::out_of_range.
    [[nodiscard]] engine::Vector2 GetDirection() override;
    [[nodiscard]] bool IsPressed(ButtonControllerType type) override;

private:
    std::shared_ptr<IInputDetector> _detector;
    std::shared_ptr<ICharacterManager> _characterManager;
    std::shared_ptr<IMapManager> _mapManager;
    float _axisThreshold;
    float _lowerThreshold;
    float _upperThreshold;
};

}  // namespace App
