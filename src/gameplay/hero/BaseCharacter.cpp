/*
 * Carries the hero through one use after another of a pooled object: Awake finds the parts,
 * HandleBegin resets the state for a use and HandleEnd takes it apart. Shield, invincibility and
 * stun are switched on by a call and off by a timer on _scheduleManager. HandleEnd clears those
 * timers, so what they would have undone must be undone there or in the next HandleBegin.
 * Invincible, ghosting, moving and facing are held by the renderer. Hearts come from the booster
 * manager through an observer, and shots are limited by a count that the bullets' callbacks keep.
 */
#include "gameplay/hero/BaseCharacter.h"

#include <algorithm>
#include <stdexcept>

#include "core/schedule/IScheduleManager.h"
#include "core/schedule/ScheduleManagerExtensions.h"
#include "core/services/ServiceLocator.h"
#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/hero/CharacterRenderer.h"
#include "gameplay/hero/DialogBox.h"
#include "gameplay/hero/HealthCharacterBar.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/view/TankExplosionEffect.h"
#include "gameplay/world/Bullet.h"
#include "gameplay/world/IBulletConfig.h"
#include "gameplay/world/TriggerEntity.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/EntityRef.h"
#include "kit/entity/IEntityManager.h"
#include "kit/entity/UpdateComponent.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "presentation/audio/Audio.h"
#include "presentation/audio/AudioManagerExtensions.h"
#include "presentation/audio/IAudioManager.h"

namespace App {
namespace {

constexpr float kStunSeconds = 1.0f;
constexpr float kHeartCounterDelay = 1.0f;

}  // namespace

BaseCharacter::BaseCharacter() = default;
BaseCharacter::~BaseCharacter() = default;

// The empty tag is resolved in Awake from the global locator, the "entity" tag on each HandleBegin
// from this entity's own locator.
void BaseCharacter::DeclareInjections(Orvane::InjectTable<BaseCharacter>& table) {
    table.Field(&BaseCharacter::_audioManager, "")
        .Field(&BaseCharacter::_entityManager, "entity")
        .Field(&BaseCharacter::_levelScheduler, "entity");
}

void BaseCharacter::Awake() {
    Orvane::ServiceLocator::Instance().ResolveInjection<BaseCharacter>(*this, "");
    engine::GameObject& object = GetGameObject();
    // A part that is already set is kept; one that is not found stays null, which is why later
    // uses test for it.
    if (_triggerEntity == nullptr) {
        _triggerEntity = object.GetComponent<TriggerEntity>();
    }
    if (_characterRenderer == nullptr) {
        _characterRenderer = object.GetComponentInChildren<CharacterRenderer>(true);
    }
    if (_dialogBox == nullptr) {
        _dialogBox = object.GetComponentInChildren<DialogBox>(true);
    }
    if (_healthBar == nullptr) {
        _healthBar = object.GetComponentInChildren<HealthCharacterBar>(true);
    }
    if (_triggerEntity != nullptr) {
        _triggerEntity->SetOwner(this);
    }
    _body = object.GetComponent<engine::Body>();
    _collider = object.GetComponent<engine::BoxCollider>();
    UpdateDisplay();
    _observer = AddObserver(Orvane::EntityObserver{[this] { HandleBegin(); }, [this] { HandleEnd(); }});
    if (auto* update = object.GetComponent<Orvane::UpdateComponent>()) {
        update->OnUpdate([this](float delta) { OnUpdate(delta); });
    }
}

// Runs at the start of each use. The flags may still hold what the last use left, since its
// cancelled timers never cleared them.
void BaseCharacter::HandleBegin() {
    ServiceLocator().ResolveInjection<BaseCharacter>(*this, "entity");
    _scheduleManager =
        _levelScheduler == nullptr ? nullptr : Orvane::ScheduleManagerExtensions::ToManaged(_levelScheduler);
    _isStunning = false;
    _invincibleTimer = false;
    _shieldActive = false;
    UpdateDisplay();
    SetDirection({0.0f, 1.0f});
    if (_dialogBox != nullptr) {
        _dialogBox->GetGameObject().SetActive(false);
    }
    // Bullets of an earlier use no longer reach this count (see Fire), so it can start at 0.
    _countBullet = 0;
    _handle.Dispose();
    if (_scheduleManager != nullptr) {
        // The level's starting hearts land within the first second and are not shown.
        _scheduleManager->ScheduleOnce(kHeartCounterDelay, [this](Orvane::IScheduleEntry&) {
            // _characterManager is read when the timer fires, not when it is set up: HandleEnd
            // nulls it and HandleBegin does not restore it, so it has to be assigned before then.
            if (_characterManager == nullptr) {
                return;
            }
            BoosterObserver observer;
            observer.OnStackedBoosterChanged = [this](BoosterType type, int) { UpdateHealth(type); };
            _handle.AddObserver(_characterManager->BoosterManager(), std::move(observer));
        });
    }
    OnBegin();
}

// The order matters: timers go first so that none fires during the teardown, and the invincibility
// is lifted while _characterManager can still be reached. OnEnd comes last and finds that pointer
// null.
void BaseCharacter::HandleEnd() {
    if (_scheduleManager != nullptr) {
        _scheduleManager->Clear();
    }
    if (_invincibleTimer) {
        // The cancelled timer would have ended it: no later hero may inherit it.
        _invincibleTimer = false;
        SetIsInvincible(false);
        if (_characterManager != nullptr) {
            _characterManager->SetIsInvincible(false);
        }
    }
    if (_entityManager != nullptr) {
        const engine::Vector3 at = GetTransform().LocalPosition();
        Orvane::EntityManagerExtensions::CreateEntity<TankExplosionEffect>(
            *_entityManager, [at](TankExplosionEffect& effect) { effect.GetTransform().SetLocalPosition(at); });
    }
    _handle.Dispose();
    // The pooled object must not keep reaching this level's manager once the use is over.
    _characterManager = nullptr;
    OnEnd();
}

CharacterSkin BaseCharacter::Skin() const {
    return _characterRenderer == nullptr ? CharacterSkin::Zoro : _characterRenderer->Skin();
}

void BaseCharacter::SetSkin(CharacterSkin skin) {
    auto found = std::find_if(_tankAndBulletConfigs.begin(), _tankAndBulletConfigs.end(),
                              [skin](const TankAndBulletConfig& entry) { return entry.Skin == skin; });
    // Looked up before anything changes, so a skin without a configuration throws and leaves the
    // old skin and bullets in place.
    if (found == _tankAndBulletConfigs.end()) {
        throw std::invalid_argument("No bullet configuration for the hero skin " + ToString(skin));
    }
    if (_characterRenderer != nullptr && _characterRenderer->Skin() != skin) {
        _characterRenderer->SetSkin(skin);
    }
    _bulletConfig = found->BulletConfig;
}

bool BaseCharacter::IsInvincible() const { return _characterRenderer != nullptr && _characterRenderer->IsInvincible(); }

// Sets only the renderer's flag; the manager is told separately, by EnableInvincible and
// HandleEnd.
void BaseCharacter::SetIsInvincible(bool value) {
    if (_characterRenderer != nullptr) {
        _characterRenderer->SetIsInvincible(value);
    }
}

bool BaseCharacter::IsGhosting() const { return _characterRenderer != nullptr && _characterRenderer->IsGhosting(); }

void BaseCharacter::SetIsGhosting(bool value) {
    if (_characterRenderer != nullptr) {
        _characterRenderer->SetIsGhosting(value);
    }
}

bool BaseCharacter::IsMoving() const { return _characterRenderer != nullptr && _characterRenderer->IsMoving(); }

void BaseCharacter::SetIsMoving(bool value) {
    if (_characterRenderer != nullptr) {
        _characterRenderer->SetIsMoving(value);
    }
}

engine::Vector2 BaseCharacter::Direction() const {
    return _characterRenderer == nullptr ? engine::Vector2{0.0f, 0.0f} : _characterRenderer->Direction();
}

void BaseCharacter::SetDirection(engine::Vector2 value) {
    if (_characterRenderer != nullptr) {
        _characterRenderer->SetDirection(value);
    }
}

void BaseCharacter::SetIsShieldActive(bool value) {
    _shieldActive = value;
    UpdateDisplay();
}

void BaseCharacter::SetHealth(int value) {
    // A negative value counts as 0, for the field and the bar alike.
    _health = std::max(0, value);
    if (_healthBar != nullptr) {
        _healthBar->SetHeart(_health);
    }
}

void BaseCharacter::UpdateHealth(BoosterType type) {
    if (type != BoosterType::Heart || _characterManager == nullptr) {
        return;
    }
    // Reads the current stack instead of adding a change, so hearts that landed before the
    // observer was attached are included at the next change.
    SetHealth(_characterManager->BoosterManager().GetStackableBooster(BoosterType::Heart));
}

void BaseCharacter::UpdateDisplay() {
    if (_shieldRenderer != nullptr) {
        _shieldRenderer->GetGameObject().SetActive(_shieldActive);
    }
}

// HandleEnd cancels the timer with the shield still on; the next HandleBegin switches it off.
void BaseCharacter::EnableShield(float duration) {
    SetIsShieldActive(true);
    if (_scheduleManager != nullptr) {
        _scheduleManager->ScheduleOnce(duration, [this](Orvane::IScheduleEntry&) { SetIsShieldActive(false); });
    }
}

void BaseCharacter::EnableInvincible(float duration) {
    SetIsInvincible(true);
    if (_characterManager != nullptr) {
        _characterManager->SetIsInvincible(true);
    }
    if (_scheduleManager == nullptr) {
        return;
    }
    // Marks that a timer still has to lift the invincibility, so that HandleEnd does it if the use
    // ends first.
    _invincibleTimer = true;
    _scheduleManager->ScheduleOnce(duration, [this](Orvane::IScheduleEntry&) {
        _invincibleTimer = false;
        SetIsInvincible(false);
        if (_characterManager != nullptr) {
            _characterManager->SetIsInvincible(false);
        }
    });
}

void BaseCharacter::Stun() {
    _isStunning = true;
    if (_scheduleManager == nullptr) {
        return;
    }
    // After 1 s the renderer is told and the hero is left facing down. The flag needs no care in
    // HandleEnd, as HandleBegin clears it.
    _scheduleManager->ScheduleOnce(kStunSeconds, [this](Orvane::IScheduleEntry&) {
        _isStunning = false;
        if (_characterRenderer != nullptr) {
            _characterRenderer->StunComplete();
        }
        SetDirection({0.0f, -1.0f});
    });
}

void BaseCharacter::ShowDialog(float duration, const std::vector<CharacterDialog>& items) {
    if (_dialogBox == nullptr) {
        return;
    }
    _dialogBox->GetGameObject().SetActive(true);
    // The callback holds a reference to the box's object, not to the hero, and tests Get because
    // the object may be gone when the dialog ends.
    engine::Ref<engine::GameObject> box(_dialogBox->GetGameObject());
    _dialogBox->Show(duration, items, [box] {
        if (engine::GameObject* object = box.Get()) {
            object->SetActive(false);
        }
    });
}

void BaseCharacter::Fire() {
    if (_bulletConfig == nullptr || _characterRenderer == nullptr || _entityManager == nullptr) {
        return;
    }
    // With an amount of 2, counts 0 and 1 may fire and 2 may not. Written as a negated less-than,
    // the test also refuses when the amount is NaN.
    if (!(static_cast<float>(_countBullet) < _bulletConfig->Amount())) {
        return;
    }
    const std::optional<engine::Vector2> last = _characterRenderer->LastDirection();
    if (!last) {
        return;
    }
    Orvane::AudioManagerExtensions::PlaySound(_audioManager, Audio::BulletAlly, 1.0f);
    _characterRenderer->PlayShootAnimation();
    const engine::Vector2 direction = *last;
    const engine::Vector3 origin = GetTransform().Position();
    std::shared_ptr<const IBulletConfig> config = _bulletConfig;
    // Bound to this use of the hero: a bullet outliving it must not count for the object's next
    // hero.
    Orvane::EntityRef<BaseCharacter> self(*this);
    Orvane::EntityManagerExtensions::CreateEntity<CharacterBullet>(*_entityManager, [&](CharacterBullet& bullet) {
        // The bullet starts ahead of the hero: from (5, 5), at (5, 5.82) when facing up and (5.8,
        // 5) when facing right.
        bullet.GetTransform().SetPosition(
            {origin.x + direction.x * 0.8f, origin.y + direction.y * 0.82f, origin.z + 0.005f});
        bullet.SetConfig(config);
        bullet.UpdateConfig();
        bullet.SetDirection(direction);
        // The callbacks can run after Fire has returned, so they hold self by copy. A bullet
        // raises the count when added and lowers it when removed, which frees its place under the
        // limit.
        bullet.SetOnBulletAddedCallback([self] {
            if (BaseCharacter* hero = self.Get()) {
                ++hero->_countBullet;
            }
        });
        bullet.SetOnBulletRemovedCallback([self] {
            if (BaseCharacter* hero = self.Get()) {
                --hero->_countBullet;
            }
        });
    });
}

}  // namespace App
