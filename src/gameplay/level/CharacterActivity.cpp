/*
 * Moves the hero once per step: the controller acts first and leaves a direction on the hero
 * manager, which is then read back, scaled by speed and elapsed time, and added to the position.
 */
#include "gameplay/level/CharacterActivity.h"

#include <utility>

#include "gameplay/config/IConfigManager.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/hero/IController.h"

namespace App {

CharacterActivity::CharacterActivity(std::shared_ptr<ICharacterManager> characterManager,
                                     std::shared_ptr<IConfigManager> configManager,
                                     std::shared_ptr<IController> controller)
    : _characterManager(std::move(characterManager)),
      _configManager(std::move(configManager)),
      _controller(std::move(controller)) {}

void CharacterActivity::ProcessUpdate(float delta) {
    const auto character = _characterManager.lock();
    const auto controller = _controller.lock();
    // Holding both locks for the whole call keeps the two objects alive until the step is done.
    if (character == nullptr || controller == nullptr) return;
    ICharacterManager& manager = *character;
    if (manager.IsStunning() || manager.Character() == nullptr) return;
    controller->Process(manager, delta);
    const engine::Vector2 d = manager.Direction();
    // The squared length is compared, so a direction shorter than 0.00001 counts as standing
    // still.
    if (d.SqrMagnitude() < 1e-10f) {
        manager.SetIsMoving(false);
        return;
    }
    // A stat of 1 gives the base speed and each point above it adds one bonus: stat 3 gives base +
    // 2 * bonus.
    const int stat = manager.GetStats(CharacterStats::Speed);
    const float speed =
        _configManager->BaseMovementSpeed() + _configManager->BonusMovementSpeed() * static_cast<float>(stat - 1);
    manager.SetIsMoving(true);
    // Detectors answer unit or zero vectors, so the direction is used as it is.
    manager.SetPosition(manager.Position() + d * speed * delta);
}

}  // namespace App
