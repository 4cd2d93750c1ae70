#pragma once

#include "core/observers/ObserverHandle.h"
#include "kit/entity/ClassInfo.h"
#include "kit/entity/Entity.h"

namespace App {

class ParticleComponent;

// The small explosion a bullet leaves where it ends: plays its particles when it begins and
// kills itself when they stop.
class BulletExplosionEffect final : public Orvane::Entity {
    ORVANE_ENTITY(BulletExplosionEffect, Orvane::Entity)

public:
    // Its own registration and its particle component's.
    BulletExplosionEffect() { ReserveObservers(2); }

    // Set by the template; when unset, the ParticleComponent on this object is taken.
    void SetParticleComponent(ParticleComponent* component) { _particleComponent = component; }

protected:
    void Awake() override;

private:
    ParticleComponent* _particleComponent = nullptr;
    Orvane::ObserverHandlePtr _observer;
};

}  // namespace App
