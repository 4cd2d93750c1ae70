#pragma once

#include <memory>

#include "core/common/OrderedMap.h"
#include "gameplay/enemies/MonsterSkin.h"

namespace App {

class IBehaviorStrategy;
class IBulletConfig;

// An enemy kind's settings.
class IMonsterConfig {
public:
    virtual ~IMonsterConfig() = default;

    [[nodiscard]] virtual MonsterSkin Skin() const = 0;
    [[nodiscard]] virtual int Health() const = 0;
    [[nodiscard]] virtual int Damage() const = 0;
    // World units per second.
    [[nodiscard]] virtual float Speed() const = 0;
    // In an asset, the template to clone; in a per-enemy configuration, that enemy's own clone.
    [[nodiscard]] virtual std::shared_ptr<IBehaviorStrategy> BehaviorStrategy() const = 0;
    [[nodiscard]] virtual std::shared_ptr<const IBulletConfig> BulletConfig() const = 0;
};

// Enemy configurations with a count each, in the order the level lists them. Keys compare by
// identity: one asset is one key.
using MonsterCounts = OrderedMap<std::shared_ptr<const IMonsterConfig>, int>;

}  // namespace App
