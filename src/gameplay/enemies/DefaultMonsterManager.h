#pragma once

#include <memory>
#include <vector>

#include "core/observers/ObserverHandle.h"
#include "core/observers/ObserverManager.h"
#include "core/schedule/IScheduleManager.h"
#include "gameplay/enemies/IMonsterManager.h"
#include "gameplay/view/SpawnEffect.h"

namespace Orvane {
class IEntity;
class IEntityManager;
class IServiceLocator;
}  // namespace Orvane

namespace App {

class ICharacterManager;

// The enemy side of a level: a shuffled spawn queue, four enemies (or fewer) brought in at the
// start and one more for every enemy removed, each behind a 1.5 s spawn effect at one of the
// three spawn points on the top edge, retrying every 1.0 s while every point is taken or
// blocked. Every removal of an enemy tank, whatever caused it, is announced with OnMonsterDie.
//
// The hero manager and the level scheduler are resolved from the level locator on first use.
// Everything runs on the main thread, inside the level's step or the level host's calls.
class DefaultMonsterManager final : public IMonsterManager, public Orvane::ObserverManager<MonsterObserver> {
public:
    static constexpr float SpawnEffectDuration = 1.5f;
    static constexpr float RetryDelay = 1.0f;

    // serviceLocator: the level's, which must outlive the manager; monsterConfigs: searched in
    // order by skin.
    DefaultMonsterManager(Orvane::IServiceLocator& serviceLocator,
                          std::shared_ptr<Orvane::IEntityManager> entityManager,
                          std::vector<std::shared_ptr<const IMonsterConfig>> monsterConfigs);
    ~DefaultMonsterManager() override;
    DefaultMonsterManager(const DefaultMonsterManager&) = delete;
    DefaultMonsterManager& operator=(const DefaultMonsterManager&) = delete;

    // A fresh configuration from the first configuration of skin, with its own strategy clone
    // bound to the level locator. Throws std::invalid_argument when no configuration has skin.
    [[nodiscard]] std::shared_ptr<IMonsterConfig> CreateConfig(MonsterSkin skin) override;
    // Checks first that every listed skin with a count above 0 has a configuration (throws
    // std::invalid_argument naming the skin, leaving everything as it was); then replaces the
    // queue, shuffles it with the engine's generator and brings the first ones in.
    void SetMonsters(const MonsterCounts& monsters) override;
    // Cancels every pending retry.
    void Clear() override;

    // The skins waiting in the queue, in order.
    [[nodiscard]] const std::vector<MonsterSkin>& Queue() const { return _monsterSkins; }
    // The points whose spawn effect is showing.
    [[nodiscard]] const std::vector<SpawnEffect::SpawnPosition>& OccupiedPositions() const {
        return _occupiedPositions;
    }

private:
    struct Showing {
        Orvane::IEntity* effect;
        SpawnEffect::SpawnPosition point;
    };

    void SpawnMonster(MonsterSkin skin);
    void HandleSpawnMonster(MonsterSkin skin);
    bool FindPositionAndSpawn(MonsterSkin skin);
    void OnEntityAdded(Orvane::IEntity& entity);
    void OnEntityRemoved(Orvane::IEntity& entity);
    void Release(SpawnEffect::SpawnPosition point);
    [[nodiscard]] const IMonsterConfig* Find(MonsterSkin skin) const;
    ICharacterManager& CharacterManager();
    Orvane::IScheduleManager& ScheduleManager();

    Orvane::IServiceLocator& _serviceLocator;
    std::vector<std::shared_ptr<const IMonsterConfig>> _monsterConfigs;
    std::shared_ptr<Orvane::IEntityManager> _entityManager;
    std::vector<MonsterSkin> _monsterSkins;
    std::shared_ptr<ICharacterManager> _characterManager;
    std::shared_ptr<Orvane::IScheduleManager> _scheduleManager;
    std::vector<Orvane::ScheduleEntryPtr> _spawnEntries;
    std::vector<SpawnEffect::SpawnPosition> _occupiedPositions;
    // The effects that hold a point, so that one removed early (a tear-down) frees its point.
    std::vector<Showing> _showing;
    Orvane::ObserverHandlePtr _entityObserver;
    // Watched by the retry timers, which may outlive the manager in the level scheduler.
    std::shared_ptr<char> _alive = std::make_shared<char>();
    bool _bringingIn = false;  // while this manager creates an enemy from its queue
};

}  // namespace App
