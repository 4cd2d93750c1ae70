/*
 * Ties the effect's life to its particles: beginning starts them, and their end kills the entity.
 */
#include "gameplay/view/TankExplosionEffect.h"

#include "gameplay/view/ParticleComponent.h"
#include "platform/scene/GameObject.h"

namespace App {

void TankExplosionEffect::Awake() {
    if (_particleComponent == nullptr) {
        _particleComponent = GetGameObject().GetComponent<ParticleComponent>();
    }
    _observer = AddObserver(Orvane::EntityObserver{[this] {
                                                       // With no component found, beginning does nothing,
                                                       // and ending the effect is left to other code.
                                                       if (_particleComponent != nullptr) {
                                                           _particleComponent->Play([this] { Kill(); });
                                                       }
                                                   },
                                                   {}});
}

}  // namespace App
