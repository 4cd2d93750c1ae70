/*
 * Carries a bullet from shot to explosion. Awake hooks Step to the object's UpdateComponent and
 * registers the begin and end handlers; beginning resolves the managers and runs the added
 * callback, and ending runs the removed callback and creates the explosion. Step moves the bullet
 * only once it has both a config, for the speed, and a direction long enough to steer by.
 */
#include "gameplay/world/Bullet.h"

#include <cmath>

#include "core/schedule/IScheduleManager.h"
#include "gameplay/view/BulletExplosionEffect.h"
#include "gameplay/world/IMapManager.h"
#include "gameplay/world/TriggerEntity.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/EntityRef.h"
#include "kit/entity/IEntityManager.h"
#include "kit/entity/UpdateComponent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace App {

Bullet::Bullet() = default;
Bullet::~Bullet() = default;

void Bullet::DeclareInjections(Orvane::InjectTable<Bullet>& table) {
    table.Field(&Bullet::_entityManager, "entity")
        .Field(&Bullet::_mapManager, "entity")
        .Field(&Bullet::_scheduleManager, "entity");
}

void Bullet::Awake() {
    if (_triggerEntity == nullptr) {
        _triggerEntity = GetGameObject().GetComponent<TriggerEntity>();
    }
    Initialize();
    _observer = AddObserver(Orvane::EntityObserver{[this] { OnBegin(); }, [this] { OnEnd(); }});
    if (auto* update = GetGameObject().GetComponent<Orvane::UpdateComponent>()) {
        update->OnUpdate([this](float delta) { Step(delta); });
    }
}

void Bullet::Initialize() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    if (_triggerEntity != nullptr) {
        _triggerEntity->SetOwner(this);
    }
}

void Bullet::SetConfig(std::shared_ptr<const IBulletConfig> config) {
    _config = std::move(config);
    UpdateSkin();
}

void Bullet::SetDirection(engine::Vector2 direction) {
    _direction = direction;
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    _steers = !(length <= 1e-5f);
    // Dividing by the length makes the speed independent of it: (3, 4) has length 5 and gives
    // (0.6, 0.8). Lengths of 1e-5 or less give a zero heading instead of a division by almost
    // nothing.
    _heading = _steers ? engine::Vector2{direction.x / length, direction.y / length} : engine::Vector2{0.0f, 0.0f};
    UpdateDirection();
}

void Bullet::UpdateSkin() {
    for (const SkinAndRenderLayer& entry : _skinAndRenderLayers) {
        if (engine::Transform* layer = entry.RenderLayer.Get()) {
            // Without a config the layers are all switched off.
            layer->GetGameObject().SetActive(_config != nullptr && entry.Skin == _config->Skin());
        }
    }
}

// Converts radians to degrees: direction (0, 1) gives 90, and (-1, 0) gives 180.
void Bullet::UpdateDirection() { GetTransform().SetRotationZ(std::atan2(_direction.y, _direction.x) * 57.29578f); }

void Bullet::ScheduleKill() {
    if (_scheduleManager == nullptr) {
        return;
    }
    // The timer outlives this use when something else ends the bullet first; the handle keeps
    // it from killing whichever bullet the pool puts on this object next.
    Orvane::EntityRef<Bullet> self(*this);
    _scheduleManager->ScheduleOnce(0.0f, [self](Orvane::IScheduleEntry&) { self.Kill(); });
}

void Bullet::OnBegin() {
    ServiceLocator().ResolveInjection<Bullet>(*this, "entity");
    if (_onBulletAdded) {
        _onBulletAdded();
    }
}

void Bullet::Step(float delta) {
    const engine::Vector3 position = GetTransform().Position();
    if (_mapManager != nullptr) {
        const auto width = static_cast<float>(_mapManager->Width());
        const auto height = static_cast<float>(_mapManager->Height());
        // The limits are inclusive: on a map 10 wide, x may run from 0 to 9, and 9.1 ends the
        // bullet. Returning after Kill keeps an ended bullet from moving on.
        if (position.x < 0.0f || position.x > width - 1.0f || position.y < 0.0f || position.y > height - 1.0f) {
            Kill();
            return;
        }
    }
    if (_config == nullptr || !_steers) {
        return;
    }
    // At speed 10 and a delta of 0.02 the distance is 0.2; with heading (0.6, 0.8) that adds 0.12
    // to x and 0.16 to y.
    const float distance = _config->Speed() * delta;
    engine::Vector3 local = GetTransform().LocalPosition();
    local.x += _heading.x * distance;
    local.y += _heading.y * distance;
    GetTransform().SetLocalPosition(local);
}

void Bullet::OnEnd() {
    if (_onBulletRemoved) {
        // Moved out and cleared before the call, so a callback that leads back here cannot run
        // twice or be replaced while it is running.
        Callback removed = std::move(_onBulletRemoved);
        _onBulletRemoved = nullptr;
        removed();
    }
    _onBulletAdded = nullptr;
    _onBulletRemoved = nullptr;
    if (_entityManager != nullptr) {
        engine::Vector3 at = GetTransform().Position();
        // The initializer holds its own copy of the position, so the effect does not depend on the
        // bullet's transform. A bullet at z 0 leaves its explosion at z -1.1.
        at.z -= 1.1f;
        Orvane::EntityManagerExtensions::CreateEntity<BulletExplosionEffect>(
            *_entityManager, [at](BulletExplosionEffect& effect) { effect.GetTransform().SetPosition(at); });
    }
}

}  // namespace App
