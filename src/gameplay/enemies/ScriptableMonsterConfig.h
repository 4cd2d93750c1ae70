/*
 * Holds the settings of one enemy kind and serves them through the IMonsterConfig getters.
 * FromJson fills the fields from an asset, and setters can replace most of them afterwards. The
 * strategy and bullet settings are held by shared pointer, so whoever asks for them gets the same
 * objects.
 */
#pragma once

#include <memory>

#include "core/config/ConfigAsset.h"
#include "gameplay/enemies/IMonsterConfig.h"
#include "gameplay/world/ScriptableBulletConfig.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {
class ConfigAssetDatabase;
}

namespace App {

// An enemy kind authored as an asset ("type": "ScriptableMonsterConfig"):
//   {"skin": "Grey", "health": 1, "damage": 1, "speed": 3.0, "bulletConfig": "bullet_foe_grey",
//    "behaviorStrategy": {"type": "RandomMoveStrategy", ...}}
// The strategy is a template: the enemy manager clones it for every enemy.
class ScriptableMonsterConfig : public IMonsterConfig, public Orvane::ConfigAsset {
public:
    static constexpr std::string_view Tag = "ScriptableMonsterConfig";

    [[nodiscard]] MonsterSkin Skin() const override { return _skin; }
    void SetSkin(MonsterSkin value) { _skin = value; }
    [[nodiscard]] int Health() const override { return _health; }
    void SetHealth(int value) { _health = value; }
    [[nodiscard]] int Damage() const override { return _damage; }
    void SetDamage(int value) { _damage = value; }
    [[nodiscard]] float Speed() const override { return _speed; }
    void SetSpeed(float value) { _speed = value; }
    // Hands out the template itself, not a copy. An enemy has to process its own CloneWith result,
    // or several enemies would share one set of timers.
    [[nodiscard]] std::shared_ptr<IBehaviorStrategy> BehaviorStrategy() const override { return _behaviorStrategy; }
    void SetBehaviorStrategy(std::shared_ptr<IBehaviorStrategy> value) { _behaviorStrategy = std::move(value); }
    // Converts to a pointer to const, so callers can read the shared bullet settings but not
    // change them.
    [[nodiscard]] std::shared_ptr<const IBulletConfig> BulletConfig() const override { return _bulletConfig; }

    static std::shared_ptr<Orvane::ConfigAsset> FromJson(const engine::Json& data,
                                                         Orvane::ConfigAssetDatabase& database);

private:
    // Has no setter: FromJson alone fills it, and a configuration made by hand answers null.
    std::shared_ptr<const ScriptableBulletConfig> _bulletConfig;
    MonsterSkin _skin = MonsterSkin::Grey;
    // Zero is only the value before loading, as FromJson requires a positive health.
    int _health = 0;
    int _damage = 0;
    float _speed = 0.0f;
    std::shared_ptr<IBehaviorStrategy> _behaviorStrategy;
};

}  // namespace App
