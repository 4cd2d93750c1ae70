#include "game/GameBoot.h"

#include <stdexcept>
#include <string>

#include "game/GameStartup.h"
#include "gameplay/config/GameplayConfigLoader.h"
#include "gameplay/enemies/strategies/BehaviorStrategies.h"
#include "gameplay/templates/LevelTemplates.h"
#include "kit/entity/EntityFactory.h"

namespace App {

BootedGame GameBoot::Boot(Orvane::IServiceLocator& locator, const std::filesystem::path& assetDir) {
    std::string error;
    if (!GameStartup::Run(locator, assetDir, &error)) throw std::runtime_error(error);
    // Strategy configurations name their strategy by type tag, so the tags come before the load.
    BehaviorStrategies::RegisterAll();
    GameplayConfigLoader loader(assetDir);
    BootedGame game;
    game.assets = loader.LoadOrThrow();
    game.factory = LevelTemplates::Register(*game.assets, assetDir);
    return game;
}

}  // namespace App
