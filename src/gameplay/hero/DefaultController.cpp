/*
 * Turns one poll of the input into hero commands. Direction and shield go to the manager passed to
 * Process, fire to the one held since construction. The shield is paid for from the level's stack
 * before the shop's stock is looked at, and one press spends at most one of either.
 */
#include "gameplay/hero/DefaultController.h"

#include <utility>

#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/config/IConfigManager.h"
#include "gameplay/contracts/IShopBoosterManager.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/input/IInputDetector.h"

namespace App {

DefaultController::DefaultController(std::shared_ptr<ICharacterManager> characterManager,
                                     std::shared_ptr<Orvane::IAudioManager> audioManager,
                                     std::shared_ptr<IShopBoosterManager> shopBoosterManager,
                                     std::shared_ptr<IConfigManager> configManager,
                                     std::shared_ptr<IInputDetector> inputDetector)
    : _audioManager(std::move(audioManager)),
      _shopBoosterManager(std::move(shopBoosterManager)),
      _configManager(std::move(configManager)),
      _inputDetector(std::move(inputDetector)),
      _characterManager(std::move(characterManager)) {}

// While disabled it returns before polling, so the hero keeps the direction last set and a press
// latched in the detector is not consumed.
void DefaultController::Process(ICharacterManager& manager, float) {
    if (!_isEnabled) return;
    manager.SetDirection(_inputDetector->GetDirection());
    if (_inputDetector->IsPressed(ButtonControllerType::Fire)) {
        _characterManager->Fire();
    }
    if (_inputDetector->IsPressed(ButtonControllerType::Shield)) {
        IBoosterManager& boosters = manager.BoosterManager();
        const int stacked = boosters.GetStackableBooster(BoosterType::Shield);
        // With 2 stacked, the stack drops to 1 and the shop is not asked; with 0 stacked and 3 in
        // the shop, one is used there. With neither, the press has been read but nothing happens.
        if (stacked >= 1) {
            manager.EnableShield(_configManager->ShieldDuration());
            boosters.SetStackableBooster(BoosterType::Shield, stacked - 1);
        } else if (_shopBoosterManager != nullptr && _shopBoosterManager->CountBooster(BoosterType::Shield) >= 1) {
            manager.EnableShield(_configManager->ShieldDuration());
            _shopBoosterManager->UseBooster(BoosterType::Shield, 1);
        }
    }
}

}  // namespace App
