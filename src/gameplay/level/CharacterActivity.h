#pragma once

#include <memory>

#include "kit/entity/IActivity.h"

namespace App {

class ICharacterManager;
class IConfigManager;
class IController;

// The first stage of a level's step: runs the hero's controller, then moves the hero along its
// requested direction at its speed. Solid things stop it through the physics, not here.
//
// The activity lives in the level's entity manager, which the hero manager itself holds: it keeps
// the hero manager and the controller weakly (their owner, the level host, keeps them alive), so
// the level's objects form no ownership cycle. Once either is gone a step does nothing.
class CharacterActivity final : public Orvane::IActivity {
public:
    CharacterActivity(std::shared_ptr<ICharacterManager> characterManager,
                      std::shared_ptr<IConfigManager> configManager, std::shared_ptr<IController> controller);

    void ProcessUpdate(float delta) override;

private:
    std::weak_ptr<ICharacterManager> _characterManager;
    std::shared_ptr<IConfigManager> _configManager;
    std::weak_ptr<IController> _controller;
};

}  // namespace App
