#pragma once

#include <memory>
#include <vector>

#include "core/observers/ObserverHandle.h"
#include "core/services/InjectTable.h"
#include "gameplay/contracts/BoosterType.h"
#include "gameplay/contracts/CharacterDialog.h"
#include "gameplay/contracts/CharacterSkin.h"
#include "kit/entity/Entity.h"
#include "platform/core/Vector.h"

namespace engine {
class Body;
class BoxCollider;
class SkeletonAnimation;
}  // namespace engine

namespace Orvane {
class IAudioManager;
class IEntityManager;
class IScheduleManager;
}  // namespace Orvane

namespace App {

class CharacterRenderer;
class DialogBox;
class HealthCharacterBar;
class IBulletConfig;
class ICharacterManager;
class TriggerEntity;

// The player's tank as an entity. The hero manager creates, places and drives it; the 2D
// physics step pushes its body out of blocks, water and the base. Shield, invincibility and
// stun each run on their own one-shot timer on the hero's own view of the level scheduler, so
// ending the hero cancels them without running them. The object needs an UpdateComponent, a
// TriggerEntity, a body and a collider.
class BaseCharacter : public Orvane::Entity {
    ORVANE_ENTITY(BaseCharacter, Orvane::Entity)

public:
    // The bullet kind of one hero skin.
    struct TankAndBulletConfig {
        CharacterSkin Skin = CharacterSkin::Zoro;
        std::shared_ptr<const IBulletConfig> BulletConfig;
    };

    BaseCharacter();
    ~BaseCharacter() override;

    // Template values; renderer parts are children of this object and live with it.
    void SetTankAndBulletConfigs(std::vector<TankAndBulletConfig> configs) {
        _tankAndBulletConfigs = std::move(configs);
    }
    void SetTriggerEntity(TriggerEntity* triggerEntity) { _triggerEntity = triggerEntity; }
    void SetCharacterRenderer(CharacterRenderer* renderer) { _characterRenderer = renderer; }
    void SetShieldRenderer(engine::SkeletonAnimation* renderer) { _shieldRenderer = renderer; }
    void SetDialogBox(DialogBox* dialogBox) { _dialogBox = dialogBox; }
    void SetHealthBar(HealthCharacterBar* healthBar) { _healthBar = healthBar; }

    [[nodiscard]] CharacterSkin Skin() const;
    // Also selects the skin's bullet kind; throws std::invalid_argument for a skin without one.
    void SetSkin(CharacterSkin skin);
    [[nodiscard]] bool IsInvincible() const;
    void SetIsInvincible(bool value);
    [[nodiscard]] bool IsGhosting() const;
    void SetIsGhosting(bool value);
    [[nodiscard]] bool IsMoving() const;
    void SetIsMoving(bool value);
    // The raw requested direction; zero while idle.
    [[nodiscard]] engine::Vector2 Direction() const;
    void SetDirection(engine::Vector2 value);
    [[nodiscard]] bool IsShieldActive() const { return _shieldActive; }
    void SetIsShieldActive(bool value);
    [[nodiscard]] int Health() const { return _health; }
    // Stores max(0, value) and shows it over the tank.
    void SetHealth(int value);
    [[nodiscard]] bool CanMoveThroughSoftBlock() const { return _canMoveThroughSoftBlock; }
    void SetCanMoveThroughSoftBlock(bool value) { _canMoveThroughSoftBlock = value; }
    [[nodiscard]] bool CanMoveThroughBomb() const { return _canMoveThroughBomb; }
    void SetCanMoveThroughBomb(bool value) { _canMoveThroughBomb = value; }
    [[nodiscard]] bool IsStunning() const { return _isStunning; }

    // Set by the hero manager on push, cleared on pop; not owned.
    [[nodiscard]] ICharacterManager* CharacterManager() const { return _characterManager; }
    void SetCharacterManager(ICharacterManager* manager) { _characterManager = manager; }

    [[nodiscard]] const std::shared_ptr<const IBulletConfig>& BulletConfig() const { return _bulletConfig; }
    // This hero's bullets now alive.
    [[nodiscard]] int CountBullet() const { return _countBullet; }
    // An invincibility of EnableInvincible is running.
    [[nodiscard]] bool HasInvincibleTimer() const { return _invincibleTimer; }

    void UpdateHealth(BoosterType type);
    void UpdateDisplay();
    void EnableShield(float duration);
    // Invincible here and in the hero manager for duration seconds.
    void EnableInvincible(float duration);
    // Stunned for 1 s, then drawn idle facing down.
    void Stun();
    void Jump() {}
    void ShowDialog(float duration, const std::vector<CharacterDialog>& items);
    // One bullet toward the last drawn direction, within the bullet kind's limit of live ones.
    void Fire();
    void UpdateLayerMask() {}

    static void DeclareInjections(Orvane::InjectTable<BaseCharacter>& table);

protected:
    virtual void OnBegin() = 0;
    virtual void OnEnd() = 0;
    virtual void OnUpdate(float delta) = 0;

    void Awake() override;

private:
    void HandleBegin();
    void HandleEnd();

    std::vector<TankAndBulletConfig> _tankAndBulletConfigs;
    TriggerEntity* _triggerEntity = nullptr;
    CharacterRenderer* _characterRenderer = nullptr;
    engine::SkeletonAnimation* _shieldRenderer = nullptr;
    DialogBox* _dialogBox = nullptr;
    HealthCharacterBar* _healthBar = nullptr;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::IEntityManager> _entityManager;
    std::shared_ptr<Orvane::IScheduleManager> _levelScheduler;
    std::shared_ptr<Orvane::IScheduleManager> _scheduleManager;
    engine::Body* _body = nullptr;
    engine::BoxCollider* _collider = nullptr;
    bool _canMoveThroughSoftBlock = false;
    bool _canMoveThroughBomb = false;
    bool _shieldActive = false;
    int _health = 0;
    Orvane::ObserverHandle _handle;
    std::shared_ptr<const IBulletConfig> _bulletConfig;
    int _countBullet = 0;
    bool _invincibleTimer = false;
    ICharacterManager* _characterManager = nullptr;
    bool _isStunning = false;
    Orvane::ObserverHandlePtr _observer;
};

}  // namespace App
