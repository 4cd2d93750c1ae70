/*
 * Feeds a level's enemies in from a shuffled queue and refills as they are removed. SetMonsters
 * fills the queue and starts the first ones; each passes through SpawnMonster, which takes its
 * skin off the queue, and HandleSpawnMonster, which tries for a spawn point or schedules another
 * try. When a spawn effect completes, its callback frees the point and creates the Monster. The
 * entity observer closes the loop: a removed Monster is announced and pulls in the next skin.
 */
#include "gameplay/enemies/DefaultMonsterManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/common/DynamicTypeTest.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "gameplay/config/AppConfig.h"
#include "gameplay/enemies/DefaultMonsterConfig.h"
#include "gameplay/enemies/Monster.h"
#include "gameplay/enemies/strategies/IBehaviorStrategy.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/world/Utils.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/IEntityManager.h"
#include "platform/core/Random.h"
#include "platform/scene/Transform.h"

namespace App {
namespace {

// Orders items by one key each from the engine's generator, keeping the order of equal keys.
template <class T>
void Shuffle(std::vector<T>& items) {
    // Only the float key is compared, so T needs no ordering of its own. Keys 0.7, 0.2 and 0.5
    // drawn for A, B and C give B, C, A.
    std::vector<std::pair<float, T>> keyed;
    keyed.reserve(items.size());
    for (const T& item : items) {
        keyed.emplace_back(engine::Random::Value(), item);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i] = keyed[i].second;
    }
}

}  // namespace

DefaultMonsterManager::DefaultMonsterManager(Orvane::IServiceLocator& serviceLocator,
                                             std::shared_ptr<Orvane::IEntityManager> entityManager,
                                             std::vector<std::shared_ptr<const IMonsterConfig>> monsterConfigs)
    : _serviceLocator(serviceLocator),
      _monsterConfigs(std::move(monsterConfigs)),
      _entityManager(std::move(entityManager)) {
    // Tests the member, since the parameter has already been moved from.
    if (_entityManager != nullptr) {
        _entityObserver = _entityManager->AddObserver(
            Orvane::EntityManagerObserver{[this](Orvane::IEntity& entity) { OnEntityAdded(entity); },
                                          [this](Orvane::IEntity& entity) { OnEntityRemoved(entity); }});
    }
}

// Cancels pending retries only. Callbacks of effects still showing are not cancelled; they find
// _alive expired and return.
DefaultMonsterManager::~DefaultMonsterManager() { Clear(); }

ICharacterManager& DefaultMonsterManager::CharacterManager() {
    if (_characterManager == nullptr) {
        _characterManager = Orvane::ServiceLocatorExtensions::Resolve<ICharacterManager>(_serviceLocator);
    }
    return *_characterManager;
}

Orvane::IScheduleManager& DefaultMonsterManager::ScheduleManager() {
    if (_scheduleManager == nullptr) {
        _scheduleManager = Orvane::ServiceLocatorExtensions::Resolve<Orvane::IScheduleManager>(_serviceLocator);
    }
    return *_scheduleManager;
}

// Null entries are skipped and the first match wins, so a later configuration with the same skin
// is not used. The result stays owned by _monsterConfigs.
const IMonsterConfig* DefaultMonsterManager::Find(MonsterSkin skin) const {
    for (const auto& config : _monsterConfigs) {
        if (config != nullptr && config->Skin() == skin) {
            return config.get();
        }
    }
    return nullptr;
}

std::shared_ptr<IMonsterConfig> DefaultMonsterManager::CreateConfig(MonsterSkin skin) {
    const IMonsterConfig* found = Find(skin);
    if (found == nullptr) {
        throw std::invalid_argument("No enemy configuration has the skin " + ToString(skin));
    }
    auto config = std::make_shared<DefaultMonsterConfig>();
    config->SetSkin(skin);
    config->SetHealth(found->Health());
    config->SetDamage(found->Damage());
    config->SetSpeed(found->Speed());
    config->SetBulletConfig(found->BulletConfig());
    // A source without a strategy leaves the new configuration's strategy null.
    if (const std::shared_ptr<IBehaviorStrategy> strategy = found->BehaviorStrategy()) {
        config->SetBehaviorStrategy(strategy->CloneWith(_serviceLocator));
    }
    return config;
}

void DefaultMonsterManager::SetMonsters(const MonsterCounts& monsters) {
    // A level naming a kind without configuration is refused here, as its data is set, and not
    // later inside a timer of the running level.
    for (const auto& [config, count] : monsters) {
        if (config != nullptr && count > 0 && Find(config->Skin()) == nullptr) {
            throw std::invalid_argument("The level lists enemies of the skin " + ToString(config->Skin()) +
                                        ", which has no enemy configuration");
        }
    }
    // Only the queue is replaced; retries and effects already under way carry on.
    _monsterSkins.clear();
    for (const auto& [config, count] : monsters) {
        if (config == nullptr) {
            continue;
        }
        // A zero or negative count adds nothing. Grey 2 and Red 1 give Grey, Grey, Red before the
        // shuffle.
        for (int i = 0; i < count; ++i) {
            _monsterSkins.push_back(config->Skin());
        }
    }
    Shuffle(_monsterSkins);
    const int n = std::min(static_cast<int>(_monsterSkins.size()), AppConfig::MaxAliveMonster);
    // Walks backwards because every SpawnMonster call shortens the queue by one entry at or before
    // i, which leaves the lower indices valid. With A, B, A, C, D and n = 4 it spawns C, A, A, B
    // and leaves D.
    for (int i = n - 1; i >= 0; --i) {
        SpawnMonster(_monsterSkins[static_cast<std::size_t>(i)]);
    }
}

void DefaultMonsterManager::Clear() {
    for (const auto& entry : _spawnEntries) {
        entry->Clear();
    }
}

// Takes skin by value because callers pass an element of the queue, which the erase would
// otherwise change or invalidate. One entry of that skin is removed, the first one, even when the
// caller picked a later one.
void DefaultMonsterManager::SpawnMonster(MonsterSkin skin) {
    auto first = std::find(_monsterSkins.begin(), _monsterSkins.end(), skin);
    if (first != _monsterSkins.end()) {
        _monsterSkins.erase(first);
    }
    HandleSpawnMonster(skin);
}

// Each failed try schedules a new one-shot entry that calls back here, so the skin waits outside
// the queue until a point is free. With three points, a fourth enemy at the start fails at once
// and again at 1.0 s, as the effects hold their points until 1.5 s.
void DefaultMonsterManager::HandleSpawnMonster(MonsterSkin skin) {
    if (FindPositionAndSpawn(skin)) {
        return;
    }
    // Fired entries do nothing more; keeping only pending ones bounds the list in long levels.
    std::erase_if(_spawnEntries, [](const Orvane::ScheduleEntryPtr& entry) { return entry->IsExpired(); });
    std::weak_ptr<char> alive = _alive;
    _spawnEntries.push_back(ScheduleManager().ScheduleOnce(RetryDelay, [this, alive, skin](Orvane::IScheduleEntry&) {
        if (!alive.expired()) {
            HandleSpawnMonster(skin);
        }
    }));
}

bool DefaultMonsterManager::FindPositionAndSpawn(MonsterSkin skin) {
    if (static_cast<int>(_occupiedPositions.size()) >= AppConfig::MaxAliveMonster) {
        return false;
    }
    const engine::Vector2 hero = CharacterManager().Position();
    const auto& monsters = _entityManager->FindEntities<Monster>();
    std::vector<SpawnEffect::SpawnPosition> candidates;
    for (auto point :
         {SpawnEffect::SpawnPosition::Left, SpawnEffect::SpawnPosition::Middle, SpawnEffect::SpawnPosition::Right}) {
        if (std::find(_occupiedPositions.begin(), _occupiedPositions.end(), point) != _occupiedPositions.end()) {
            continue;
        }
        const engine::Vector3 at = SpawnEffect::ToVector3(point);
        const engine::Vector2 spot{at.x, at.y};
        // A point is unusable while the hero or any living enemy overlaps it, even if no effect
        // holds it.
        bool blocked = Utils::IsCollide(spot, hero);
        for (const Monster* monster : monsters) {
            const engine::Vector3 p = monster->GetTransform().Position();
            blocked = blocked || Utils::IsCollide(spot, {p.x, p.y});
        }
        if (!blocked) {
            candidates.push_back(point);
        }
    }
    Shuffle(candidates);
    if (candidates.empty()) {
        return false;
    }
    const SpawnEffect::SpawnPosition point = candidates.front();
    // Held from here until the effect completes or is removed, so a second spawn cannot choose the
    // same point.
    _occupiedPositions.push_back(point);
    SpawnEffect& effect = Orvane::EntityManagerExtensions::CreateEntity<SpawnEffect>(
        *_entityManager, [point](SpawnEffect& created) { created.SetSpawnPos(point); });
    const engine::Vector3 at = effect.GetTransform().Position();
    // Recorded before Show, so that both completion and early removal can find the entry.
    _showing.push_back({&effect, point});
    std::weak_ptr<char> alive = _alive;
    Orvane::IEntity* shown = &effect;
    effect.Show(SpawnEffectDuration, [this, alive, skin, point, shown, at] {
        if (alive.expired()) {
            return;
        }
        // Dropped first, so that a later removal of the effect is not taken for an early one and
        // cannot free a point that another spawn has since claimed.
        std::erase_if(_showing, [shown](const Showing& s) { return s.effect == shown; });
        // Freed before CreateConfig, which can throw; otherwise the point would stay held.
        Release(point);
        std::shared_ptr<IMonsterConfig> config = CreateConfig(skin);
        // Makes OnEntityAdded ignore this enemy. The flag is reset on the exception path too, or
        // later enemies added by others would go unannounced.
        _bringingIn = true;
        try {
            Orvane::EntityManagerExtensions::CreateEntity<Monster>(*_entityManager, [&](Monster& monster) {
                monster.SetConfig(config);
                monster.Model().SetPosition({at.x, at.y});
            });
        } catch (...) {
            _bringingIn = false;
            throw;
        }
        _bringingIn = false;
    });
    return true;
}

// Does nothing when the point is not held.
void DefaultMonsterManager::Release(SpawnEffect::SpawnPosition point) {
    auto found = std::find(_occupiedPositions.begin(), _occupiedPositions.end(), point);
    if (found != _occupiedPositions.end()) {
        _occupiedPositions.erase(found);
    }
}

void DefaultMonsterManager::OnEntityAdded(Orvane::IEntity& entity) {
    // Enemies from the queue are skipped, so OnMonsterAdded reports only those created elsewhere.
    if (_bringingIn || !Orvane::IsInstanceOf<Monster>(entity)) {
        return;
    }
    DispatchEvent([](const MonsterObserver& observer) {
        if (observer.OnMonsterAdded) {
            observer.OnMonsterAdded();
        }
    });
}

void DefaultMonsterManager::OnEntityRemoved(Orvane::IEntity& entity) {
    // An effect removed before it completed (the level torn down) frees its point.
    auto showing =
        std::find_if(_showing.begin(), _showing.end(), [&](const Showing& s) { return s.effect == &entity; });
    if (showing != _showing.end()) {
        // Copied out first, because the erase invalidates the iterator.
        const SpawnEffect::SpawnPosition point = showing->point;
        _showing.erase(showing);
        Release(point);
        return;
    }
    if (!Orvane::IsInstanceOf<Monster>(entity)) {
        return;
    }
    DispatchEvent([](const MonsterObserver& observer) {
        if (observer.OnMonsterDie) {
            observer.OnMonsterDie();
        }
    });
    // Checked after the dispatch, so it sees the queue as the observers left it. With an empty
    // queue the removed enemy is not replaced.
    if (!_monsterSkins.empty()) {
        SpawnMonster(_monsterSkins.back());
    }
}

}  // namespace App
