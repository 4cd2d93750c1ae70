#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Orvane {
class EntityFactory;
class IServiceLocator;
}  // namespace Orvane

namespace App {

class GameplayAssets;
struct LevelViewDef;

// What the level driver plays with once the game has booted.
struct BootedGame {
    std::shared_ptr<const GameplayAssets> assets;
    std::shared_ptr<Orvane::EntityFactory> factory;
};

// The game's boot, in the one order the game, its tests and benchmarks share: every service
// started into locator (GameStartup::Run), the enemy behaviour strategies registered, the
// gameplay configuration under assetDir loaded and checked, the level templates registered, and
// the scene "LevelScene" registered over them. Throws std::runtime_error with the first fault (a
// configuration fault names its file and member). Runs frames of the frame loop while the
// services start. Main thread only.
class GameBoot {
public:
    static BootedGame Boot(Orvane::IServiceLocator& locator, const std::filesystem::path& assetDir);
    // Boot's steps after the services: strategies, gameplay configuration, level templates and
    // the scene "LevelScene". Throws like Boot.
    static BootedGame PrepareGameplay(const std::filesystem::path& assetDir);
    // The executable's road: registers the configuration types and the scenes "SplashScene"
    // (which starts the services of assetDir's configuration "services" into the process-wide
    // locator, then runs PrepareGameplay) and "MenuScene". onFailed hears the reason of a failed
    // start. Throws std::runtime_error when the configuration cannot be loaded.
    static void RegisterScenes(const std::filesystem::path& assetDir,
                               std::function<void(const std::string& reason)> onFailed);
    // The level host's values over the loaded gameplay configuration (no render layer).
    static LevelViewDef HostDef(const GameplayAssets& assets, std::shared_ptr<Orvane::EntityFactory> factory);
};

}  // namespace App
