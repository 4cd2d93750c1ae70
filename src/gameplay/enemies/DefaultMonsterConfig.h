/*
 * Holds one enemy's stats, strategy and bullet settings as plain values.
 * DefaultMonsterManager::CreateConfig fills a new object through the setters, then hands it to a
 * single Monster as an IMonsterConfig. The setters store what they are given without range checks.
 */
#pragma once

#include <memory>

#include "gameplay/enemies/IMonsterConfig.h"
#include "gameplay/enemies/strategies/IBehaviorStrategy.h"
#include "gameplay/world/IBulletConfig.h"

namespace App {

// The configuration of one enemy, built by the enemy manager from an asset. Owned by that enemy.
class DefaultMonsterConfig : public IMonsterConfig {
public:
    [[nodiscard]] MonsterSkin Skin() const override { return _skin; }
    void SetSkin(MonsterSkin value) { _skin = value; }
    [[nodiscard]] int Health() const override { return _health; }
    void SetHealth(int value) { _health = value; }
    [[nodiscard]] int Damage() const override { return _damage; }
    void SetDamage(int value) { _damage = value; }
    [[nodiscard]] float Speed() const override { return _speed; }
    void SetSpeed(float value) { _speed = value; }
    [[nodiscard]] bool CanExplode() const { return _canExplode; }
    void SetCanExplode(bool value) { _canExplode = value; }
    [[nodiscard]] std::shared_ptr<IBehaviorStrategy> BehaviorStrategy() const override { return _behaviorStrategy; }
    // CreateConfig passes a fresh clone here, so two enemies do not share one strategy object.
    void SetBehaviorStrategy(std::shared_ptr<IBehaviorStrategy> value) { _behaviorStrategy = std::move(value); }
    [[nodiscard]] std::shared_ptr<const IBulletConfig> BulletConfig() const override { return _bulletConfig; }
    void SetBulletConfig(std::shared_ptr<const IBulletConfig> value) { _bulletConfig = std::move(value); }

private:
    // Until the setters run, the object reads as a Grey enemy with zero stats.
    MonsterSkin _skin = MonsterSkin::Grey;
    int _health = 0;
    int _damage = 0;
    float _speed = 0.0f;
    bool _canExplode = false;
    std::shared_ptr<IBehaviorStrategy> _behaviorStrategy;
    // Null until set; shared with the source configuration rather than copied, hence the const.
    std::shared_ptr<const IBulletConfig> _bulletConfig;
};

}  // namespace App
