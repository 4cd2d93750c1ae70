#include "gameplay/enemies/strategies/SpawnStrategy.h"

#include "core/services/IServiceLocator.h"
#include "gameplay/enemies/IMonster.h"
#include "gameplay/enemies/IMonsterManager.h"
#include "gameplay/enemies/Monster.h"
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
    table.Field(&SpawnStrategy::_entityManager, "entity").Field(&SpawnStrategy::_monsterManager, "entity");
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
    if (_entityManager != nullptr && _monsterManager != nullptr && _lastPosition) {
        std::shared_ptr<IMonsterConfig> config = _monsterManager->CreateConfig(_spawnSkin);
        const engine::Vector2 at = *_lastPosition;
        Orvane::EntityManagerExtensions::CreateEntity<Monster>(*_entityManager, [&](Monster& monster) {
            monster.SetConfig(config);
            monster.Model().SetPosition(at);
        });
    }
    ScheduleSpawn();
}

}  // namespace App
