/*
 * Runs one pooled enemy tank and gives behaviour strategies a narrow view of it. Awake wires the
 * parts together once; after that each use goes through OnBegin, steps and OnEnd. In a step the
 * strategy acts on the MonsterModel, whose calls come back to the tank's direction, transform,
 * Fire and renderer. Spawn clips and bullets can finish long after the call that started them, so
 * their callbacks hold an EntityRef instead of a plain pointer, and the begin and end handlers
 * clear what a use leaves behind.
 */
#include "gameplay/enemies/Monster.h"

#include <algorithm>

#include "core/services/ServiceLocator.h"
#include "gameplay/config/IConfigManager.h"
#include "gameplay/enemies/HealthMonsterRenderer.h"
#include "gameplay/enemies/MonsterRenderer.h"
#include "gameplay/enemies/MonsterWeapon.h"
#include "gameplay/enemies/strategies/IBehaviorStrategy.h"
#include "gameplay/view/TankExplosionEffect.h"
#include "gameplay/world/Bullet.h"
#include "gameplay/world/IBulletConfig.h"
#include "gameplay/world/TriggerEntity.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/EntityRef.h"
#include "kit/entity/IEntityManager.h"
#include "kit/entity/UpdateComponent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "presentation/audio/Audio.h"
#include "presentation/audio/AudioManagerExtensions.h"

namespace App {

// ---- MonsterModel ----

float Monster::MonsterModel::Speed() const {
    // Without a config manager the factor is 1 and the configured speed applies unchanged; a
    // factor of 1.5 turns a speed of 2 into 3.
    const float factor = _view._configManager != nullptr ? _view._configManager->MonsterMovementSpeed() : 1.0f;
    return factor * _view.Speed();
}

engine::Vector2 Monster::MonsterModel::Position() const {
    const engine::Vector3 local = _view.GetTransform().LocalPosition();
    return {local.x, local.y};
}

void Monster::MonsterModel::SetPosition(engine::Vector2 value) {
    const engine::Vector2 current = Position();
    const engine::Vector2 d{value.x - current.x, value.y - current.y};
    // The limit is on the squared distance, so it stands for 0.00001 units. A shorter move, such
    // as setting the same position again, keeps the present facing.
    if (d.x * d.x + d.y * d.y >= 1e-10f) {
        _view.SetDirection(Orvane::MoveDirectionExtensions::ToMoveDirection(d).value_or(Orvane::MoveDirection::Down));
    }
    // Depth follows height, so tanks on different rows get different z values: y = 3 gives z =
    // 0.03.
    _view.GetTransform().SetLocalPosition({value.x, value.y, value.y * 0.01f});
}

Orvane::MoveDirection Monster::MonsterModel::Direction() const { return _view.Direction(); }

void Monster::MonsterModel::SetDirection(Orvane::MoveDirection value) { _view.SetDirection(value); }

void Monster::MonsterModel::Attack(std::function<void()> onComplete) {
    _view.Fire();
    // Runs even when Fire refused to shoot, for example at the bullet limit, so a strategy waiting
    // for the end of its attack is not left hanging.
    if (onComplete) {
        onComplete();
    }
}

void Monster::MonsterModel::SpawnMonster(std::function<void()> onComplete) {
    // A second request is dropped together with its onComplete; callers must not count on that
    // callback.
    if (_spawning) {
        return;
    }
    _spawning = true;
    if (_view._renderer == nullptr) {
        return;
    }
    Orvane::EntityRef<Monster> self(_view);
    _view._renderer->PlaySpawnAnimation([self, onComplete = std::move(onComplete)] {
        Monster* monster = self.Get();
        if (monster == nullptr) {
            return;
        }
        // Cleared before onComplete runs, so that the callback can already start the next spawn.
        monster->_model->_spawning = false;
        Monster* owner = monster->_renderer == nullptr ? nullptr : monster->_renderer->Owner();
        if (owner != nullptr && owner->IsAlive() && onComplete) {
            onComplete();
        }
    });
}

// ---- Monster ----

Monster::Monster() = default;
Monster::~Monster() = default;

void Monster::DeclareInjections(Orvane::InjectTable<Monster>& table) {
    table.Field(&Monster::_configManager, "entity")
        .Field(&Monster::_entityManager, "entity")
        .Field(&Monster::_audioManager, "");
}

void Monster::Awake() {
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    engine::GameObject& object = GetGameObject();
    if (_triggerEntity == nullptr) {
        _triggerEntity = object.GetComponent<TriggerEntity>();
    }
    if (_triggerWeapons == nullptr) {
        _triggerWeapons = object.GetComponentInChildren<MonsterWeapon>(true);
    }
    if (_renderer == nullptr) {
        _renderer = object.GetComponentInChildren<MonsterRenderer>(true);
    }
    if (_healthRenderer == nullptr) {
        _healthRenderer = object.GetComponentInChildren<HealthMonsterRenderer>(true);
    }
    if (_triggerEntity != nullptr) {
        _triggerEntity->SetOwner(this);
    }
    if (_triggerWeapons != nullptr) {
        _triggerWeapons->SetOwner(this);
    }
    // The model must exist before the observer is added and steps arrive: OnBegin, OnEnd and Step
    // all use it without a null check.
    _model = std::make_unique<MonsterModel>(*this);
    _observer = AddObserver(Orvane::EntityObserver{[this] { OnBegin(); }, [this] { OnEnd(); }});
    if (auto* update = object.GetComponent<Orvane::UpdateComponent>()) {
        update->OnUpdate([this](float delta) { Step(delta); });
    }
}

void Monster::SetConfig(std::shared_ptr<IMonsterConfig> config) {
    _config = std::move(config);
    if (_config == nullptr) {
        return;
    }
    if (_renderer != nullptr) {
        // The skin comes before the owner because SetOwner reaches only the look that is active at
        // that moment. In the other order the owner would land on the previous kind's look, and
        // the spawn callback would not find it.
        _renderer->SetSkin(_config->Skin());
        _renderer->SetOwner(this);
    }
    if (_triggerWeapons != nullptr) {
        _triggerWeapons->SetSkin(_config->Skin());
    }
}

Orvane::MoveDirection Monster::Direction() const {
    return _renderer != nullptr ? _renderer->Direction() : Orvane::MoveDirection::Left;
}

void Monster::SetDirection(Orvane::MoveDirection direction) {
    if (_renderer != nullptr) {
        _renderer->SetDirection(direction);
    }
}

void Monster::SetHealth(int value) {
    _health = std::max(0, value);
    if (_healthRenderer != nullptr) {
        _healthRenderer->SetHeart(_health);
    }
}

float Monster::Speed() const { return _config != nullptr ? _config->Speed() : 0.0f; }

void Monster::OnBegin() {
    ServiceLocator().ResolveInjection(*this, "entity");
    // A pooled tank starts without the state of its previous use; only the water-lily look
    // raises the flag again.
    _model->Reset();
    _invincible = false;
    SetHealth(_config != nullptr ? _config->Health() : 0);
    _countBullet = 0;
    if (_renderer != nullptr) {
        _renderer->OnBegin(false);
    }
}

void Monster::Step(float delta) {
    if (_config == nullptr) {
        return;
    }
    // The local shared_ptr keeps the strategy alive through Process, even if the configuration is
    // replaced meanwhile.
    if (const std::shared_ptr<IBehaviorStrategy> strategy = _config->BehaviorStrategy()) {
        strategy->Process(*_model, delta);
    }
}

void Monster::OnEnd() {
    if (_entityManager != nullptr) {
        // Copied by value before the position is reset below, so the explosion appears where the
        // tank ended.
        const engine::Vector3 at = GetTransform().LocalPosition();
        Orvane::EntityManagerExtensions::CreateEntity<TankExplosionEffect>(
            *_entityManager, [at](TankExplosionEffect& effect) { effect.GetTransform().SetLocalPosition(at); });
    }
    Orvane::AudioManagerExtensions::PlaySound(_audioManager, Audio::EnemyDie, 1.0f);
    // Clip completions (a spawn in progress) and the look's timers belong to this use only.
    if (_renderer != nullptr) {
        _renderer->ResetState();
    }
    _model->Reset();
    // Back where a new tank starts: the creator's placement of the next use then turns it as it
    // turns a new one, not by the way from where this use ended.
    GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void Monster::Fire() {
    if (_config == nullptr || _entityManager == nullptr) {
        return;
    }
    const std::shared_ptr<const IBulletConfig> bulletConfig = _config->BulletConfig();
    // The limit counts bullets still alive, not shots fired. With an amount of 2, a tank with one
    // bullet out may fire and one with two may not until a bullet is removed.
    if (bulletConfig == nullptr || bulletConfig->Amount() <= static_cast<float>(_countBullet)) {
        return;
    }
    if (_renderer != nullptr) {
        _renderer->PlayShootAnimation();
    }
    const engine::Vector2 v = Orvane::MoveDirectionExtensions::ToVector2(Direction());
    const engine::Vector3 p = GetTransform().Position();
    // The bullet may outlive this use of the tank; its callbacks count only for this use.
    Orvane::EntityRef<Monster> self(*this);
    // This initializer captures locals by reference and so must run before Fire returns. The two
    // bullet callbacks are kept for later and therefore capture self by value.
    Orvane::EntityManagerExtensions::CreateEntity<MonsterBullet>(*_entityManager, [&](MonsterBullet& bullet) {
        // The bullet starts 0.8 units ahead, raised by 0.12 when flying sideways. From p = (2, 3),
        // v = (1, 0) gives (2.8, 3.12), while v = (0, 1) gives (2, 3.8).
        bullet.GetTransform().SetPosition(
            {p.x + 0.8f * v.x, p.y + 0.8f * v.y + (v.x != 0.0f ? 0.12f : 0.0f), p.z + 0.005f});
        bullet.SetConfig(bulletConfig);
        bullet.UpdateSkin();
        bullet.SetDirection(v);
        bullet.UpdateDirection();
        bullet.SetOnBulletAddedCallback([self] {
            if (Monster* monster = self.Get()) {
                monster->OnBulletAdded();
            }
        });
        bullet.SetOnBulletRemovedCallback([self] {
            if (Monster* monster = self.Get()) {
                monster->OnBulletRemoved();
            }
        });
    });
}

}  // namespace App
