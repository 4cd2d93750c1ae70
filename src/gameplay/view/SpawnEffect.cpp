/*
 * Runs a timed effect at one of three fixed points. OnBegin resolves the scheduler and makes a
 * managed view of it, which Show needs for its timer, so Show belongs after the entity has begun.
 * When the timer fires it runs the caller's callback and kills the entity; OnEnd clears the view,
 * dropping a timer still waiting.
 */
#include "gameplay/view/SpawnEffect.h"

#include <stdexcept>

#include "core/schedule/IScheduleManager.h"
#include "core/schedule/ScheduleManagerExtensions.h"
#include "gameplay/view/ParticleComponent.h"
#include "kit/entity/EntityRef.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace App {

SpawnEffect::SpawnEffect() = default;
SpawnEffect::~SpawnEffect() = default;

void SpawnEffect::DeclareInjections(Orvane::InjectTable<SpawnEffect>& table) {
    table.Field(&SpawnEffect::_scheduleManager, "entity");
}

void SpawnEffect::Awake() {
    if (_particleComponent == nullptr) {
        _particleComponent = GetGameObject().GetComponent<ParticleComponent>();
    }
    _observer = AddObserver(Orvane::EntityObserver{[this] { OnBegin(); }, [this] { OnEnd(); }});
}

engine::Vector3 SpawnEffect::ToVector3(SpawnPosition value) {
    switch (value) {
        case SpawnPosition::Left:
            return {0.5f, 24.5f, 0.0f};
        case SpawnPosition::Middle:
            return {12.5f, 24.5f, 0.0f};
        case SpawnPosition::Right:
            return {24.5f, 24.5f, 0.0f};
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    throw std::out_of_range("value");
}

void SpawnEffect::SetSpawnPos(SpawnPosition value) {
    // Converted first, so a throw leaves both the stored point and the transform unchanged.
    const engine::Vector3 at = ToVector3(value);
    _spawnPosition = value;
    GetTransform().SetPosition(at);
}

void SpawnEffect::OnBegin() {
    ServiceLocator().ResolveInjection(*this, "entity");
    _timers = _scheduleManager != nullptr ? Orvane::ScheduleManagerExtensions::ToManaged(_scheduleManager) : nullptr;
}

void SpawnEffect::Show(float duration, std::function<void()> complete) {
    if (_particleComponent != nullptr) {
        // The particles get an empty callback because the timer, not their stopping, ends the
        // effect.
        _particleComponent->Play({});
    }
    if (_timers == nullptr) {
        return;
    }
    // The timer holds a reference it can test rather than a bare this, and complete runs before
    // Kill, while the effect is still alive.
    Orvane::EntityRef<SpawnEffect> self(*this);
    _timers->ScheduleOnce(duration, [self, complete = std::move(complete)](Orvane::IScheduleEntry&) {
        if (!self) {
            return;
        }
        if (complete) {
            complete();
        }
        self.Kill();
    });
}

void SpawnEffect::OnEnd() {
    CompleteCallback = nullptr;
    if (_timers != nullptr) {
        _timers->Clear();
        _timers = nullptr;
    }
}

}  // namespace App
