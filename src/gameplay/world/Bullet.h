#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/observers/ObserverHandle.h"
#include "core/services/InjectTable.h"
#include "gameplay/world/IBulletConfig.h"
#include "kit/entity/ClassInfo.h"
#include "kit/entity/Entity.h"
#include "platform/core/SmallFunction.h"
#include "platform/core/Vector.h"
#include "platform/scene/Ref.h"

namespace engine {
class Transform;
}

namespace Orvane {
class IEntityManager;
class IScheduleManager;
}  // namespace Orvane

namespace App {

class IMapManager;
class TriggerEntity;

// A bullet: flies straight at its config's speed, leaves the world when it crosses the map's
// border (tested at the start of each of its steps, before it moves), and leaves an explosion
// wherever it ends. The shooter creates it with an initializer that places it and sets its
// config, direction and callbacks; the callbacks run once at begin and once at end, then are
// cleared so a pooled bullet never calls a former shooter. What a hit does is up to the contact
// rules. The object needs a TriggerEntity, an UpdateComponent, a body and a trigger collider.
class Bullet : public Orvane::Entity {
    ORVANE_ENTITY(Bullet, Orvane::Entity)

public:
    // One drawing per skin: the layer is active exactly when the config's skin is Skin.
    struct SkinAndRenderLayer {
        IBulletConfig::BulletSkin Skin = IBulletConfig::BulletSkin::AllyGreen;
        engine::Ref<engine::Transform> RenderLayer;
    };

    Bullet();
    ~Bullet() override;

    // Template values.
    void SetSkinAndRenderLayers(std::vector<SkinAndRenderLayer> layers) { _skinAndRenderLayers = std::move(layers); }
    void SetTriggerEntity(TriggerEntity* triggerEntity) { _triggerEntity = triggerEntity; }

    [[nodiscard]] const std::shared_ptr<const IBulletConfig>& Config() const { return _config; }
    // Stores the config and shows its skin.
    void SetConfig(std::shared_ptr<const IBulletConfig> config);
    void UpdateConfig() { UpdateSkin(); }

    [[nodiscard]] engine::Vector2 Direction() const { return _direction; }
    // Stores the direction and turns the bullet to face it.
    void SetDirection(engine::Vector2 direction);

    // Held inline: every shot sets both, each capturing a handle to one use of its shooter.
    using Callback = engine::SmallFunction<void(), 32>;
    [[nodiscard]] const Callback& OnBulletAddedCallback() const { return _onBulletAdded; }
    void SetOnBulletAddedCallback(Callback callback) { _onBulletAdded = std::move(callback); }
    [[nodiscard]] const Callback& OnBulletRemovedCallback() const { return _onBulletRemoved; }
    void SetOnBulletRemovedCallback(Callback callback) { _onBulletRemoved = std::move(callback); }

    // The first time only: makes the bullet its contact dispatcher's owner.
    void Initialize();
    void UpdateSkin();
    void UpdateDirection();

    // Kills this use of the bullet on the level scheduler's next update if it is still alive
    // then; never the object's next bullet. Used by hits that must not end it within the
    // current physics step.
    void ScheduleKill();

    static void DeclareInjections(Orvane::InjectTable<Bullet>& table);

protected:
    void Awake() override;

private:
    void OnBegin();
    void OnEnd();
    void Step(float delta);

    std::vector<SkinAndRenderLayer> _skinAndRenderLayers;
    TriggerEntity* _triggerEntity = nullptr;
    bool _initialized = false;
    std::shared_ptr<Orvane::IEntityManager> _entityManager;
    std::shared_ptr<IMapManager> _mapManager;
    std::shared_ptr<Orvane::IScheduleManager> _scheduleManager;
    engine::Vector2 _direction{0.0f, 0.0f};
    // The direction at unit length, worked out when it is set rather than every step; a
    // direction too short to steer by leaves the bullet where it is.
    engine::Vector2 _heading{0.0f, 0.0f};
    bool _steers = false;
    std::shared_ptr<const IBulletConfig> _config;
    Callback _onBulletAdded;
    Callback _onBulletRemoved;
    Orvane::ObserverHandlePtr _observer;
};

// The hero's bullet.
class CharacterBullet final : public Bullet {
    ORVANE_ENTITY(CharacterBullet, Bullet)
};

// An enemy tank's bullet.
class MonsterBullet final : public Bullet {
    ORVANE_ENTITY(MonsterBullet, Bullet)
};

}  // namespace App
