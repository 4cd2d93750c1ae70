#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gameplay/enemies/MonsterSkin.h"
#include "gameplay/world/TriggerEntity.h"
#include "platform/render/Sprite.h"

namespace engine {
class SkeletonData;
}

namespace App {

class ISpriteAnimatorConfig;

// Designer values of the enemy templates.
struct EnemyTemplateDef {
    // The enemy skeleton, with a skin per kind named like the kind ("Grey", ...) and the clips
    // the looks play. Required.
    std::shared_ptr<const engine::SkeletonData> skeleton;
    // The contact rules every enemy dispatcher carries.
    std::vector<TriggerEntity::Rule> rules;
    // The kind drawn as the water lily, if any.
    std::optional<MonsterSkin> waterLily;
    // The flipbook of the death effect; may be null.
    std::shared_ptr<const ISpriteAnimatorConfig> dieAnimation;
    // Side of the tank's trigger box, in world units (a tank covers 2 by 2 cells).
    float colliderSize = 1.8f;
    // Seconds the spawn effect's particles play, and the flipbook they show over that time.
    float spawnParticleSeconds = 1.5f;
    std::vector<engine::Sprite> spawnFrames;
};

// Registers the templates of the enemy side by type: the tank (Monster), the spawn effect and
// the death effect. Registering again replaces them. Main thread only.
struct EnemyTemplates {
    static void Register(const EnemyTemplateDef& def);
};

}  // namespace App
