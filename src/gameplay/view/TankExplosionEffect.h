#pragma once

#include "core/observers/ObserverHandle.h"
#include "kit/entity/ClassInfo.h"
#include "kit/entity/Entity.h"

namespace App {

class ParticleComponent;

// The explosion where a tank ends: each time it begins it plays its particles and kills itself
// when they stop. The tank creates it with an initializer that copies its local position.
class TankExplosionEffect final : public Orvane::Entity {
    ORVANE_ENTITY(TankExplosionEffect, Orvane::Entity)

public:
    // Its own registration and its particle component's.
    TankExplosionEffect() { ReserveObservers(2); }

    // Set by the template; when unset, the ParticleComponent on this object is taken.
    void SetParticleComponent(ParticleComponent* component) { _particleComponent = component; }

protected:
    void Awake() override;

private:
    ParticleComponent* _particleComponent = nullptr;
    Orvane::ObserverHandlePtr _observer;
};

}  // namespace App
