#pragma once

#include <filesystem>
#include <memory>

namespace Orvane {
class EntityFactory;
}

namespace App {

class GameplayAssets;

// The entity templates of a level (hero, blocks, base, pickups, water, enemies, bullets, effects
// and the art layers), registered by type from the gameplay catalogue and the shipped skeletons
// and sprites. Answers the factory listing them, for the level host.
struct LevelTemplates {
    static std::shared_ptr<Orvane::EntityFactory> Register(const GameplayAssets& assets,
                                                           const std::filesystem::path& assetDir);
};

}  // namespace App
