#include "game/GameBoot.h"

#include <stdexcept>
#include <string>

#include "game/GameStartup.h"
#include "game/LevelCheck.h"
#include "gameplay/config/GameplayAssets.h"
#include "gameplay/config/GameplayConfigLoader.h"
#include "gameplay/config/ILevelConfig.h"
#include "gameplay/enemies/strategies/BehaviorStrategies.h"
#include "gameplay/level/LevelView.h"
#include "gameplay/templates/LevelTemplates.h"
#include "kit/entity/EntityFactory.h"
#include "screens/level/LevelSceneTemplate.h"

namespace App {

LevelViewDef GameBoot::HostDef(const GameplayAssets& assets, std::shared_ptr<Orvane::EntityFactory> factory) {
    LevelViewDef def;
    for (const auto& config : assets.StoryLevelConfigs()) def.storyLevelConfigs.push_back(config);
    for (const auto& config : assets.PvpLevelConfigs()) def.pvpLevelConfigs.push_back(config);
    def.configManager = assets.ConfigManager();
    def.entityFactory = std::move(factory);
    for (const auto& config : assets.MonsterConfigs()) def.monsterConfigs.push_back(config);
    return def;
}

BootedGame GameBoot::Boot(Orvane::IServiceLocator& locator, const std::filesystem::path& assetDir) {
    std::string error;
    if (!GameStartup::Run(locator, assetDir, &error)) throw std::runtime_error(error);
    // Strategy configurations name their strategy by type tag, so the tags come before the load.
    BehaviorStrategies::RegisterAll();
    GameplayConfigLoader loader(assetDir);
    BootedGame game;
    game.assets = loader.LoadOrThrow();
    game.factory = LevelTemplates::Register(*game.assets, assetDir);
    LevelSceneTemplate::Register([assets = game.assets, factory = game.factory] { return HostDef(*assets, factory); },
                                 [](const ILevelConfig& level) { return LevelCheck::Problems(level); });
    return game;
}

}  // namespace App
