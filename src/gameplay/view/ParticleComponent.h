#pragma once

#include <functional>

#include "core/observers/ObserverHandle.h"
#include "kit/entity/EntityComponent.h"

namespace engine {
class ParticleSystem;
}

namespace App {

// Plays its entity's particle system and runs a callback when the particles have stopped. The
// callback is cleared when the entity ends, so a stop notification after that runs nothing and a
// reused object starts without one. Needs an Entity on its object.
class ParticleComponent final : public Orvane::EntityComponent {
public:
    ParticleComponent();
    ~ParticleComponent() override;

    // The particle system to play (the template sets it; when unset, the first one on this
    // object or below is taken at creation).
    void SetParticle(engine::ParticleSystem* particle) { _particle = particle; }
    [[nodiscard]] engine::ParticleSystem* Particle() const { return _particle; }

    // Stores playCompleteCb as the stop callback, then plays the particles with their children.
    void Play(std::function<void()> playCompleteCb);

    [[nodiscard]] const std::function<void()>& StopCallback() const { return _stopCallback; }
    void SetStopCallback(std::function<void()> callback) { _stopCallback = std::move(callback); }

protected:
    void Awake() override;

private:
    engine::ParticleSystem* _particle = nullptr;
    std::function<void()> _stopCallback;
    Orvane::ObserverHandlePtr _entityObserver;
};

}  // namespace App
