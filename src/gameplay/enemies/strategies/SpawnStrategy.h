#pragma once

#include <memory>
#include <optional>

#include "core/schedule/ScheduleManager.h"
#include "core/services/InjectTable.h"
#include "gameplay/enemies/MonsterSkin.h"
#include "gameplay/enemies/strategies/IBehaviorStrategy.h"
#include "platform/core/Vector.h"

namespace Orvane {
class IEntityManager;
}

namespace App {

class IMapManager;
class IMonsterManager;

// Every interval seconds of processed time, plays its tank's spawn animation and then puts a
// new enemy of the spawn kind on a free place beside where the tank stood (the new enemy does
// not come from the queue; with no free place that spawn is skipped). A timer due during an attack is put off; one due during a spawn animation ends the
// cycle, as does the tank's death during the animation.
class SpawnStrategy final : public IBehaviorStrategy {
public:
    // The template held by a configuration asset, never processed.
    SpawnStrategy(float spawnInterval, MonsterSkin spawnSkin);
    // A working strategy; services injected from serviceLocator (tag "entity"), which must
    // outlive it.
    SpawnStrategy(Orvane::IServiceLocator& serviceLocator, float spawnInterval, MonsterSkin spawnSkin);

    [[nodiscard]] std::shared_ptr<IBehaviorStrategy> CloneWith(Orvane::IServiceLocator& serviceLocator) const override;
    void Process(IMonster& monster, float delta) override;

    [[nodiscard]] float SpawnInterval() const { return _spawnInterval; }
    [[nodiscard]] MonsterSkin SpawnSkin() const { return _spawnSkin; }

    static void DeclareInjections(Orvane::InjectTable<SpawnStrategy>& table);

private:
    void ScheduleSpawn();
    void OnSpawnTime();
    void SpawnComplete();
    // Where a new tank can stand beside one at p: the first free place one tank's width below,
    // left, right or above it, or none.
    [[nodiscard]] std::optional<engine::Vector2> FreeNeighbour(engine::Vector2 p) const;

    MonsterSkin _spawnSkin;
    float _spawnInterval;
    Orvane::IServiceLocator* _serviceLocator = nullptr;
    std::shared_ptr<Orvane::IEntityManager> _entityManager;
    std::shared_ptr<IMonsterManager> _monsterManager;
    std::shared_ptr<IMapManager> _mapManager;
    Orvane::ScheduleManager _scheduleManager;
    std::optional<engine::Vector2> _lastPosition;
    // The first model processed; the strategy lives in its tank's configuration.
    IMonster* _monster = nullptr;
};

}  // namespace App
