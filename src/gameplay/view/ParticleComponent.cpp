#include "gameplay/view/ParticleComponent.h"

#include <utility>

#include "platform/anim/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace App {

ParticleComponent::ParticleComponent() = default;
ParticleComponent::~ParticleComponent() = default;

void ParticleComponent::Awake() {
    if (_particle == nullptr) {
        _particle = GetGameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    }
    if (_particle != nullptr) {
        // The system keeps this for its life; it lives on this object or below, so never longer.
        _particle->SetStopCallback([this] {
            if (_stopCallback) {
                // A copy: the callback may end the entity, which clears the stored one.
                std::function<void()> callback = _stopCallback;
                callback();
            }
        });
    }
    _entityObserver = Entity().AddObserver(Orvane::EntityObserver{{}, [this] { _stopCallback = nullptr; }});
}

void ParticleComponent::Play(std::function<void()> playCompleteCb) {
    _stopCallback = std::move(playCompleteCb);
    if (_particle != nullptr) {
        _particle->Play(true);
    }
}

}  // namespace App
