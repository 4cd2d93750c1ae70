#pragma once

#include <memory>

#include "gameplay/hero/IController.h"

namespace Orvane {
class IAudioManager;
}

namespace App {

class IConfigManager;
class IInputDetector;
class IShopBoosterManager;

// Sets the hero's direction from the detector, fires, and spends a shield: first from the
// level's stack, else from the shop's stock. The audio and shop services may be absent.
class DefaultController final : public IController {
public:
    DefaultController(std::shared_ptr<ICharacterManager> characterManager,
                      std::shared_ptr<Orvane::IAudioManager> audioManager,
                      std::shared_ptr<IShopBoosterManager> shopBoosterManager,
                      std::shared_ptr<IConfigManager> configManager, std::shared_ptr<IInputDetector> inputDetector);

    [[nodiscard]] bool IsEnabled() const override { return _isEnabled; }
    void SetIsEnabled(bool value) override { _isEnabled = value; }
    void Process(ICharacterManager& manager, float delta) override;

private:
    std::shared_ptr<Orvane::IAudioManager> _audioManager;  // kept for the controller's owner; unused
    std::shared_ptr<IShopBoosterManager> _shopBoosterManager;
    std::shared_ptr<IConfigManager> _configManager;
    std::shared_ptr<IInputDetector> _inputDetector;
    std::shared_ptr<ICharacterManager> _characterManager;
    bool _isEnabled = true;
};

}  // namespace App
