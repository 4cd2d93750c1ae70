#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "gameplay/hero/BaseCharacter.h"
#include "gameplay/templates/EnemyTemplates.h"
#include "gameplay/world/Block.h"
#include "gameplay/world/TriggerEntity.h"
#include "gameplay/world/Water.h"

namespace engine {
class SkeletonData;
class SpriteAtlas;
}  // namespace engine

namespace Orvane {
class EntityFactory;
}

namespace App {

class GameplayAssets;
class ISpriteAnimatorConfig;

// Designer values of the level's entity templates. A null atlas or skeleton leaves its looks
// empty (a headless world that draws nothing).
struct LevelTemplateDef {
    // A water skin's flipbook.
    struct WaterLook {
        Water::WaterSkin skin = Water::WaterSkin::Skin365;
        std::shared_ptr<const ISpriteAnimatorConfig> animation;
    };

    // Sprites of the background and foreground tile layers.
    std::shared_ptr<const engine::SpriteAtlas> tiles;
    // Sprites of bullets and the base.
    std::shared_ptr<const engine::SpriteAtlas> units;
    std::shared_ptr<const engine::SkeletonData> heroSkeleton;
    // The bullet kind of each hero skin.
    std::vector<BaseCharacter::TankAndBulletConfig> heroBullets;
    // The drawing of each block tile type.
    std::vector<Block::MapTileSprite> blockSprites;
    std::vector<WaterLook> waterSkins;
    // The contact rules every dispatcher but the enemies' carries (those are in enemies).
    std::vector<TriggerEntity::Rule> rules;
    // Seconds the bullet and tank explosions' particles play, and the flipbooks they show.
    float effectSeconds = 0.5f;
    std::vector<engine::Sprite> hitFrames;
    std::vector<engine::Sprite> explosionFrames;
    // The enemy side; without it the enemy templates are neither registered nor listed.
    std::optional<EnemyTemplateDef> enemies;
};

// The entity templates of a level (hero, blocks, base, pickups, water, enemies, bullets, effects
// and the art layers), registered by type. Registering again replaces them. Main thread only.
struct LevelTemplates {
    // The game's values: the gameplay catalogue, the shipped skeletons and sprites under assetDir,
    // and the game's contact rules.
    static LevelTemplateDef FromAssets(const GameplayAssets& assets, const std::filesystem::path& assetDir);

    // Registers the templates of def and answers the factory listing them, for the level host.
    static std::shared_ptr<Orvane::EntityFactory> Register(const LevelTemplateDef& def);

    // Register(FromAssets(assets, assetDir)).
    static std::shared_ptr<Orvane::EntityFactory> Register(const GameplayAssets& assets,
                                                           const std::filesystem::path& assetDir);
};

}  // namespace App
