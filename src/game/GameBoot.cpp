/*
 * Two roads lead to a playable game. Boot runs the services to their end and then calls
 * PrepareGameplay at once, while RegisterScenes loads the start-up configuration and gives the
 * splash scene a callback that calls PrepareGameplay later. The gameplay steps are therefore
 * written once, and a change to their order affects both roads.
 */
#include "game/GameBoot.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "core/config/ConfigAssetDatabase.h"
#include "core/services/ServiceLocatorConfig.h"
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
#include "screens/menu/MenuScene.h"
#include "screens/splash/SplashScene.h"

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
    // Run reports failure by its result; it becomes an exception here, before any gameplay step
    // has run.
    if (!GameStartup::Run(locator, assetDir, &error)) throw std::runtime_error(error);
    return PrepareGameplay(assetDir);
}

void GameBoot::RegisterScenes(const std::filesystem::path& assetDir,
                              std::function<void(const std::string& reason)> onFailed) {
    // The types must be known before "services" is loaded below.
    GameStartup::RegisterConfigTypes(assetDir);
    // The database keeps the configuration assets alive while the services are built from them.
    auto database = std::make_shared<Orvane::ConfigAssetDatabase>(assetDir / "config");
    std::shared_ptr<const Orvane::ScriptableServiceLocatorConfig> config =
        database->Load<Orvane::ScriptableServiceLocatorConfig>("services");
    if (config == nullptr) {
        throw std::runtime_error("The start-up configuration 'services' in " + (assetDir / "config").string() +
                                 " cannot be loaded");
    }
    SplashScene::Setup setup;
    setup.config = config;
    setup.metaConfigFolder = assetDir / "config" / "meta";
    // The lambda does not use database, but its copy keeps the configuration assets alive after
    // this function returns. The BootedGame can be dropped because the level scene's callback
    // holds its own shares of the assets and the factory.
    setup.prepareGame = [assetDir, database] { (void)PrepareGameplay(assetDir); };
    setup.onFailed = std::move(onFailed);
    SplashScene::Register(std::move(setup));
    MenuScene::Register();
}

BootedGame GameBoot::PrepareGameplay(const std::filesystem::path& assetDir) {
    // Strategy configurations name their strategy by type tag, so the tags come before the load.
    BehaviorStrategies::RegisterAll();
    GameplayConfigLoader loader(assetDir);
    BootedGame game;
    game.assets = loader.LoadOrThrow();
    game.factory = LevelTemplates::Register(*game.assets, assetDir);
    // Captured as shared pointers, the assets and the factory live as long as this callback, even
    // when the returned BootedGame is gone. HostDef runs anew at each call, so each caller gets a
    // def of its own.
    LevelSceneTemplate::Register([assets = game.assets, factory = game.factory] { return HostDef(*assets, factory); },
                                 [](const ILevelConfig& level) { return LevelCheck::Problems(level); });
    return game;
}

}  // namespace App
