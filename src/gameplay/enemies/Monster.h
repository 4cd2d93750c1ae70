#pragma once

#include <functional>
#include <memory>

#include "core/common/MoveDirection.h"
#include "core/observers/ObserverHandle.h"
#include "core/services/InjectTable.h"
#include "gameplay/enemies/IMonster.h"
#include "gameplay/enemies/IMonsterConfig.h"
#include "kit/entity/ClassInfo.h"
#include "kit/entity/Entity.h"

namespace Orvane {
class IAudioManager;
class IEntityManager;
}  // namespace Orvane

namespace App {

class HealthMonsterRenderer;
class IConfigManager;
class MonsterRenderer;
class MonsterWeapon;
class TriggerEntity;

// An enemy tank. It runs no logic of its own: each step it hands its model to the behaviour
// strategy of its configuration, which moves, turns, fires and spawns through IMonster. The
// creator's initializer sets Config, then the model's Position. Every use begins clean: health,
// bullet count, spawning state, invincibility, animation tracks and the look's timers of an
// earlier use are gone. Ending leaves an explosion and plays the enemy-death sound.
//
// The template needs an UpdateComponent, the body's TriggerEntity, a MonsterRenderer, a
// MonsterWeapon and a HealthMonsterRenderer (each set here or found on the object).
class Monster : public Orvane::Entity {
    ORVANE_ENTITY(Monster, Orvane::Entity)

public:
    // What the strategies see; valid as long as its tank's object.
    class MonsterModel final : public IMonster {
    public:
        explicit MonsterModel(Monster& view) : _view(view) {}

        // The tuning's monster speed times the tank's configured speed.
        [[nodiscard]] float Speed() const override;
        [[nodiscard]] engine::Vector2 Position() const override;
        // Moves the tank and faces it toward the change (Down for a diagonal jump).
        void SetPosition(engine::Vector2 value) override;
        [[nodiscard]] Orvane::MoveDirection Direction() const override;
        void SetDirection(Orvane::MoveDirection value) override;
        [[nodiscard]] bool IsAttacking() const override { return _attacking; }
        // Fires at once, then runs onComplete.
        void Attack(std::function<void()> onComplete) override;
        [[nodiscard]] bool IsSpawningMonster() const override { return _spawning; }
        // Ignored while a spawn animation plays; onComplete runs at its end only while the
        // tank of this use lives.
        void SpawnMonster(std::function<void()> onComplete) override;

        // For the tank's begin: a new use has no spawn in progress.
        void Reset() { _spawning = false; }

    private:
        Monster& _view;
        bool _attacking = false;
        bool _spawning = false;
    };

    Monster();
    ~Monster() override;

    // Template values.
    void SetTriggerEntity(TriggerEntity* trigger) { _triggerEntity = trigger; }
    void SetTriggerWeapons(MonsterWeapon* weapons) { _triggerWeapons = weapons; }
    void SetRenderer(MonsterRenderer* renderer) { _renderer = renderer; }
    void SetHealthRenderer(HealthMonsterRenderer* renderer) { _healthRenderer = renderer; }

    [[nodiscard]] const std::shared_ptr<IMonsterConfig>& Config() const { return _config; }
    // Stores the configuration and shows its kind (renderer skin and owner, weapon skin).
    void SetConfig(std::shared_ptr<IMonsterConfig> config);

    [[nodiscard]] IMonster& Model() { return *_model; }

    [[nodiscard]] Orvane::MoveDirection Direction() const;
    void SetDirection(Orvane::MoveDirection direction);
    [[nodiscard]] int Health() const { return _health; }
    // Stores max(0, value) and shows it on the heart counter.
    void SetHealth(int value);
    // The configuration's speed (0 without one).
    [[nodiscard]] float Speed() const;
    [[nodiscard]] bool Invincible() const { return _invincible; }
    void SetInvincible(bool value) { _invincible = value; }
    // The tank's bullets alive now.
    [[nodiscard]] int CountBullet() const { return _countBullet; }

    // Shoots one bullet ahead unless the tank already has its configured amount alive.
    void Fire();
    void OnBulletAdded() { ++_countBullet; }
    void OnBulletRemoved() { --_countBullet; }
    void UpdateLayerMask() {}

    [[nodiscard]] MonsterRenderer* Renderer() const { return _renderer; }
    [[nodiscard]] HealthMonsterRenderer* HealthRenderer() const { return _healthRenderer; }

    static void DeclareInjections(Orvane::InjectTable<Monster>& table);

protected:
    void Awake() override;

private:
    void OnBegin();
    void OnEnd();
    void Step(float delta);

    TriggerEntity* _triggerEntity = nullptr;
    MonsterWeapon* _triggerWeapons = nullptr;
    MonsterRenderer* _renderer = nullptr;
    HealthMonsterRenderer* _healthRenderer = nullptr;
    std::shared_ptr<IConfigManager> _configManager;
    std::shared_ptr<Orvane::IEntityManager> _entityManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<IMonsterConfig> _config;
    int _health = 0;
    int _countBullet = 0;
    std::unique_ptr<MonsterModel> _model;
    bool _invincible = false;
    Orvane::ObserverHandlePtr _observer;
};

}  // namespace App
