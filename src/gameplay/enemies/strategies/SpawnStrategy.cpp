#include "gameplay/enemies/strategies/SpawnStrategy.h"

#include "core/services/IServiceLocator.h"
#include "gameplay/enemies/IMonster.h"
#include "gameplay/enemies/IMonsterManager.h"
#include "gameplay/enemies/Monster.h"
#include "gameplay/world/IMapManager.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/IEntityManager.h"

namespace App {

SpawnStrategy::SpawnStrategy(float spawnInterval, MonsterSkin spawnSkin)
    : _spawnSkin(spawnSkin), _spawnInterval(spawnInterval) {}

SpawnStrategy::SpawnStrategy(Orvane::IServiceLocator& serviceLocator, float spawnInterval, MonsterSkin spawnSkin)
    : _spawnSkin(spawnSkin), _spawnInterval(spawnInterval), _serviceLocator(&serviceLocator) {
    serviceLocator.ResolveInjection(*this, "entity");
    ScheduleSpawn();
}

void SpawnStrategy::DeclareInjections(Orvane::InjectTable<SpawnStrategy>& table) {
    table.Field(&SpawnStrategy::_entityManager, "entity")
        .Field(&SpawnStrategy::_monsterManager, "entity")
        .Field(&SpawnStrategy::_mapManager, "entity");
}

std::shared_ptr<IBehaviorStrategy> SpawnStrategy::CloneWith(Orvane::IServiceLocator& serviceLocator) const {
    return std::make_shared<SpawnStrategy>(serviceLocator, _spawnInterval, _spawnSkin);
}

void SpawnStrategy::Process(IMonster& monster, float delta) {
    if (_monster == nullptr) {
        _monster = &monster;
    }
    _lastPosition = monster.Position();
    _scheduleManager.ProcessUpdate(delta);
}

void SpawnStrategy::ScheduleSpawn() {
    _scheduleManager.ScheduleOnce(_spawnInterval, [this](Orvane::IScheduleEntry&) { OnSpawnTime(); });
}

void SpawnStrategy::OnSpawnTime() {
    if (_monster == nullptr || _monster->IsSpawningMonster()) {
        return;
    }
    if (_monster->IsAttacking()) {
        ScheduleSpawn();
        return;
    }
    // The model runs the completion only while its tank lives, and this strategy lives in
    // that tank's configuration.
    _monster->SpawnMonster([this] { SpawnComplete(); });
}

void SpawnStrategy::SpawnComplete() {
    // A tank put on its parent's place could never move again (every move of either would
    // collide with the other), so the new one needs a free place beside it; without one this
    // spawn is skipped and the next comes after a whole interval.
    const std::optional<engine::Vector2> at = _lastPosition ? FreeNeighbour(*_lastPosition) : std::nullopt;
    if (_entityManager != nullptr && _monsterManager != nullptr && at) {
        std::shared_ptr<IMonsterConfig> config = _monsterManager->CreateConfig(_spawnSkin);
        Orvane::EntityManagerExtensions::CreateEntity<Monster>(*_entityManager, [&](Monster& monster) {
            monster.SetConfig(config);
            monster.Model().SetPosition(*at);
        });
    }
    ScheduleSpawn();
}

std::optional<engine::Vector2> SpawnStrategy::FreeNeighbour(engine::Vector2 p) const {
    if (_mapManager == nullptr) {
        return std::nullopt;
    }
    constexpr float Width = 2.0f;  // a tank covers 2 by 2 cells
    for (const engine::Vector2 offset : {engine::Vector2{0.0f, -Width}, engine::Vector2{-Width, 0.0f},
                                         engine::Vector2{Width, 0.0f}, engine::Vector2{0.0f, Width}}) {
        const engine::Vector2 candidate = p + offset;
        if (_mapManager->CanGoto(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace App
