#pragma once

#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "core/common/LazyArray.h"
#include "core/observers/ObserverManager.h"
#include "core/services/IServiceLocator.h"
#include "kit/entity/Entity.h"
#include "kit/entity/IEntityManager.h"
#include "kit/entity/PoolManager.h"
#include "kit/entity/TypeListCache.h"
#include "kit/entity/TypeTreeCache.h"

namespace Orvane {

// The standard entity manager: one per world (a level), stepping its activities at a fixed rate.
//
// Each step runs every activity in the order added, each with the entity array locked (by a
// guard, so an activity that throws leaves it unlocked); entities created or removed during an
// activity join or leave the live lists when it ends, before the next one starts. An exception
// from an activity leaves the step at once and reaches the caller of ProcessUpdate; what it had
// queued is applied after the next activity that runs.
class EntityManager final : public IEntityManager, public ObserverManager<EntityManagerObserver> {
public:
    // serviceLocator: handed to every entity at Begin; must outlive the manager. maxTimeStep and
    // minTimeStep in seconds (a level: 1/60 and 0.001). cachedComponents: the component types
    // whose live lists to keep, each once; UpdateComponent is always kept and must not be listed.
    EntityManager(IServiceLocator& serviceLocator, std::shared_ptr<IPoolManager> poolManager, float maxTimeStep,
                  float minTimeStep, std::vector<const Internal::ClassInfo*> cachedComponents);
    ~EntityManager() override;

    const std::vector<IEntity*>& Entities() override;
    IEntity& CreateEntity(const Internal::ClassInfo& type, const std::function<void(IEntity&)>& initializer) override;
    void AddActivity(std::shared_ptr<IActivity> activity) override;
    void ProcessUpdate(float delta) override;

    // Makes room in the live lists for the most entities of each (class, count) at once: a host
    // that prepares its pools ahead of play then lists what they hand out without allocating.
    void ReserveLists(const std::vector<std::pair<const Internal::ClassInfo*, std::size_t>>& counts);

    // Seconds carried to the next call.
    [[nodiscard]] float AccumulatedTime() const { return _accumulatedTime; }

protected:
    const Internal::IListCache& EntityList(const Internal::ClassInfo& type) override;
    const Internal::IListCache& ComponentList(const Internal::ClassInfo& type) override;

private:
    void Step(float delta);
    void Remove(Entity& entity, const ReleaseAction& release);
    void AddToCache(Entity& entity);
    void RemoveFromCache(Entity& entity);
    [[nodiscard]] bool IsCached(const Internal::ClassInfo& type) const;

    IServiceLocator& _serviceLocator;
    std::shared_ptr<IPoolManager> _poolManager;
    Internal::TypeTreeCache<Entity> _treeCache;
    Internal::TypeListCache _listCache;
    float _maxTimeStep;
    float _minTimeStep;
    std::vector<const Internal::ClassInfo*> _cachedComponents;
    LazyArray<Entity*, std::monostate> _entityArray;
    std::vector<std::shared_ptr<IActivity>> _activities;
    float _accumulatedTime = 0.0f;
    // Lists built by FindComponents for types that are not cached, one per type.
    std::vector<std::pair<const Internal::ClassInfo*, std::unique_ptr<Internal::IListCache>>> _scans;
    // Destroyers watch this, so a Kill after the manager is gone cannot reach it.
    std::shared_ptr<const char> _alive = std::make_shared<const char>('\0');
};

}  // namespace Orvane
