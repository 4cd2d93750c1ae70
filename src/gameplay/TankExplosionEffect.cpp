/*
 * On the entity's first observer callback, starts the particle component and hands it a callback
 * that kills the entity.
 */
#include "gameplay/TankExplosionEffect.h"

#include "gameplay/ParticleComponent.h"
#include "platform/scene/GameObject.h"

namespace App {

void TankExplosionEffect::Awake() {
    // A component that is already set is kept; the lookup on the own game object only fills a gap.
    if (_particleComponent == nullptr) {
        _particleComponent = GetGameObject().GetComponent<ParticleComponent>();
    }
    _observer = AddObserver(Orvane::EntityObserver{[this] {
                                                       if (_particleComponent != nullptr) {
                                                           _particleComponent->Play([this] { Kill(); });
                                                       }
                                                   },
                                                   {}});
}

}  // namespace App
