#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/observers/ObserverHandle.h"
#include "core/services/InjectTable.h"
#include "kit/entity/ClassInfo.h"
#include "kit/entity/Entity.h"
#include "platform/core/Vector.h"

namespace Orvane {
class IScheduleManager;
}

namespace App {

class ParticleComponent;

// The effect that stands on a spawn point before an enemy comes in. Its timer lives on a
// managed view of the level's scheduler that is cleared when the effect ends, so an effect
// killed early never calls its completion.
class SpawnEffect final : public Orvane::Entity {
    ORVANE_ENTITY(SpawnEffect, Orvane::Entity)

public:
    enum class SpawnPosition : std::int32_t {
        Left = 0,
        Middle = 1,
        Right = 2,
    };

    SpawnEffect();
    ~SpawnEffect() override;

    // Template value; when unset, the ParticleComponent on this object is taken.
    void SetParticleComponent(ParticleComponent* component) { _particleComponent = component; }

    [[nodiscard]] SpawnPosition SpawnPos() const { return _spawnPosition; }
    // Stores the point and moves the effect onto it. Throws like ToVector3.
    void SetSpawnPos(SpawnPosition value);
    // The world position of a point; std::out_of_range naming "value" for any other value.
    [[nodiscard]] static engine::Vector3 ToVector3(SpawnPosition value);

    // Plays the particles, then after duration seconds of the level scheduler calls complete
    // (may be empty) and kills the effect.
    void Show(float duration, std::function<void()> complete);

    std::function<void()> CompleteCallback;

    static void DeclareInjections(Orvane::InjectTable<SpawnEffect>& table);

protected:
    void Awake() override;

private:
    void OnBegin();
    void OnEnd();

    ParticleComponent* _particleComponent = nullptr;
    std::shared_ptr<Orvane::IScheduleManager> _scheduleManager;
    // The view of _scheduleManager for this use's timers.
    std::shared_ptr<Orvane::IScheduleManager> _timers;
    SpawnPosition _spawnPosition = SpawnPosition::Left;
    Orvane::ObserverHandlePtr _observer;
};

}  // namespace App
