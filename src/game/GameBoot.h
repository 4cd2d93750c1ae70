#pragma once

#include <filesystem>
#include <memory>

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
    // The level host's values over the loaded gameplay configuration (no render layer).
    static LevelViewDef HostDef(const GameplayAssets& assets, std::shared_ptr<Orvane::EntityFactory> factory);
};

}  // namespace App
