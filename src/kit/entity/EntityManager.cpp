/*
 * Takes entities from a pool, files them in live lists by class and component, and advances the
 * world in bounded time steps. CreateEntity puts the new entity in _entityArray, whose two
 * callbacks file it in _listCache and take it out again; the finders read those lists. At Begin
 * the entity receives a destroyer that leads back to Remove, which unlists it, tells observers,
 * ends it and releases it. ProcessUpdate cuts time into steps, and Step locks the array around
 * each activity, so the lists hold still while an activity walks them.
 */
#include "kit/entity/EntityManager.h"

#include <algorithm>

#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "core/services/Exceptions.h"
#include "kit/entity/EntityComponent.h"
#include "kit/entity/IActivity.h"
#include "kit/entity/UpdateComponent.h"
#include "platform/core/Console.h"

namespace Orvane {

using Internal::ClassInfo;

EntityManager::EntityManager(IServiceLocator& serviceLocator, std::shared_ptr<IPoolManager> poolManager,
                             float maxTimeStep, float minTimeStep, std::vector<const ClassInfo*> cachedComponents)
    : _serviceLocator(serviceLocator),
      _poolManager(std::move(poolManager)),
      _treeCache(true, {&ClassInfo::Of<IEntity>(), &ClassInfo::Of<IEntityComponent>()}),
      _maxTimeStep(maxTimeStep),
      _minTimeStep(minTimeStep),
      _cachedComponents(std::move(cachedComponents)),
      _entityArray([this](Entity* const& entity, std::monostate) { AddToCache(*entity); },
                   [this](Entity* const& entity) { RemoveFromCache(*entity); }) {
    if (!_poolManager) {
        throw std::invalid_argument("EntityManager needs a pool manager");
    }
    // If the argument already held this type, AddToCache would list the same component twice and
    // ListCache::AddItem would throw.
    _cachedComponents.push_back(&ClassInfo::Of<UpdateComponent>());
}

EntityManager::~EntityManager() = default;

const std::vector<IEntity*>& EntityManager::Entities() { return _listCache.GetItems<IEntity>(); }

IEntity& EntityManager::CreateEntity(const ClassInfo& type, const std::function<void(IEntity&)>& initializer) {
    PooledItem<IEntity*> pooled = _poolManager->Create(type.GetType());
    auto* entity = dynamic_cast<Entity*>(pooled.item);
    if (entity == nullptr) {
        // The exception carries no release action, so the object has to go back to the pool here.
        pooled.release();
        throw InvalidCastException("The pooled " + type.FullName() + " is not an Orvane.Entity");
    }
    _entityArray.Add(entity, std::monostate{});
    if (initializer) {
        initializer(*entity);
    }
    // _alive is the last member declared and so the first destroyed: the token expires before the
    // array and the lists go.
    std::weak_ptr<const char> manager = _alive;
    auto destroyer = [this, manager, entity, release = std::move(pooled.release)] {
        if (manager.lock()) {
            Remove(*entity, release);
        } else {
            // The world is gone (torn down without killing its entities): end the use and give
            // the object back, touching nothing of the manager.
            entity->End();
            if (release) {
                release();
            }
        }
    };
    // A new capture that no longer fits EntityDestroyer's inline storage stops the build here.
    static_assert(EntityDestroyer::StoresInline<decltype(destroyer)>, "an entity's begin must not allocate");
    entity->Begin(_serviceLocator, std::move(destroyer));
    DispatchEvent([entity](const EntityManagerObserver& observer) {
        if (observer.OnEntityAdded) {
            observer.OnEntityAdded(*entity);
        }
    });
    return *entity;
}

void EntityManager::Remove(Entity& entity, const ReleaseAction& release) {
    // Outside an activity this unlists the entity at once. Inside one it is only queued, so the
    // steps below run while the lists still hold the entity.
    _entityArray.Remove(&entity);
    DispatchEvent([&entity](const EntityManagerObserver& observer) {
        if (observer.OnEntityRemoved) {
            observer.OnEntityRemoved(entity);
        }
    });
    // Comes after the observers, who may still need the locator, and before release, after which
    // the pool may hand the object to a new use.
    entity.End();
    if (release) {
        release();
    }
}

void EntityManager::AddActivity(std::shared_ptr<IActivity> activity) {
    if (!activity) {
        throw std::invalid_argument("EntityManager::AddActivity needs an activity");
    }
    _activities.push_back(std::move(activity));
}

void EntityManager::ProcessUpdate(float delta) {
    _accumulatedTime += delta;
    // With steps of 1/60 and 0.001, a delta of 0.040 runs two full steps and then one of about
    // 0.0067. A delta of 0.0005 on an empty account runs none and is carried over. maxTimeStep
    // must be above zero, or this loop could not end.
    while (_accumulatedTime >= _maxTimeStep) {
        _accumulatedTime -= _maxTimeStep;
        Step(_maxTimeStep);
    }
    if (_accumulatedTime >= _minTimeStep) {
        const float remainder = _accumulatedTime;
        // Cleared before the step, so that when an activity throws, the next call does not run the
        // same time again.
        _accumulatedTime = 0.0f;
        Step(remainder);
    }
}

void EntityManager::Step(float delta) {
    for (const auto& activity : _activities) {
        {
            // The inner braces end the lock before Process applies what the activity queued.
            LazyArray<Entity*, std::monostate>::ScopedLock lock(_entityArray);
            activity->ProcessUpdate(delta);
        }
        _entityArray.Process();
    }
}

void EntityManager::ReserveLists(const std::vector<std::pair<const Internal::ClassInfo*, std::size_t>>& counts) {
    // Room is summed per list because classes share lists: with nothing listed yet, 100 of one
    // class and 20 of a sibling ask for 120 places in the Entity list.
    std::vector<std::pair<const Internal::ClassInfo*, std::size_t>> lists;
    const auto add = [&lists](const Internal::ClassInfo* type, std::size_t count) {
        auto found = std::find_if(lists.begin(), lists.end(), [type](const auto& list) { return list.first == type; });
        if (found == lists.end()) {
            lists.emplace_back(type, count);
        } else {
            found->second += count;
        }
    };
    for (const auto& [type, most] : counts) {
        if (type == nullptr) continue;
        const std::size_t listed = _listCache.GetList(*type).Count();
        // Unsigned subtraction would wrap when more are listed than asked for, hence the zero. A
        // most of 100 with 30 listed leaves 70 to come.
        const std::size_t toCome = most > listed ? most - listed : 0;
        for (const ClassInfo* filed : _treeCache.GetTree(*type)) add(filed, toCome);
        // Whether its objects carry such a component is known only from an object: room for all.
        for (const ClassInfo* componentType : _cachedComponents) add(componentType, toCome);
    }
    for (const auto& [type, count] : lists) {
        Internal::IListCache& list = _listCache.GetList(*type);
        list.Reserve(list.Count() + count);
    }
}

void EntityManager::AddToCache(Entity& entity) {
    const ClassInfo& type = entity.EntityClass();
    // A class that inherits EntityClass from its base would be filed as that base, so the declared
    // type is checked against the runtime one before any list changes.
    if (type.GetType().Id() != std::type_index(typeid(entity))) {
        throw std::logic_error("Entity class " + Type::Of(typeid(entity)).FullName() +
                               " does not declare ORVANE_ENTITY(Class, Base); it would be listed as " +
                               type.FullName());
    }
    for (const ClassInfo* filed : _treeCache.GetTree(type)) {
        _listCache.AddItem(*filed, entity);
    }
    for (const ClassInfo* componentType : _cachedComponents) {
        if (engine::Component* component = entity.GetEntityComponent(*componentType)) {
            _listCache.AddItem(*componentType, *component);
        }
    }
}

void EntityManager::RemoveFromCache(Entity& entity) {
    for (const ClassInfo* componentType : _cachedComponents) {
        // The component is looked up again, not remembered, so the entity must answer the same
        // object as when it was listed; RemoveItem throws for one it does not know.
        if (engine::Component* component = entity.GetEntityComponent(*componentType)) {
            _listCache.RemoveItem(*componentType, *component);
        }
    }
    for (const ClassInfo* filed : _treeCache.GetTree(entity.EntityClass())) {
        _listCache.RemoveItem(*filed, entity);
    }
}

bool EntityManager::IsCached(const ClassInfo& type) const {
    for (const ClassInfo* cached : _cachedComponents) {
        if (cached == &type) {
            return true;
        }
    }
    return false;
}

const Internal::IListCache& EntityManager::EntityList(const ClassInfo& type) { return _listCache.GetList(type); }

const Internal::IListCache& EntityManager::ComponentList(const ClassInfo& type) {
    if (IsCached(type)) {
        return _listCache.GetList(type);
    }
    engine::Console::Warning("Type " + type.FullName() + " is not cached");
    // Kept out of _listCache, since AddToCache fills component lists for the cached types only.
    std::unique_ptr<Internal::IListCache> scan = type.MakeList();
    for (IEntity* entity : Entities()) {
        if (engine::Component* component = entity->GetEntityComponent(type)) {
            scan->AddItem(*component);
        }
    }
    for (auto& [scannedType, list] : _scans) {
        if (scannedType == &type) {
            // Frees the former scan of this type. Scans of other types keep their addresses, even
            // when _scans grows, because it moves only the owning pointers.
            list = std::move(scan);
            return *list;
        }
    }
    _scans.emplace_back(&type, std::move(scan));
    return *_scans.back().second;
}

}  // namespace Orvane
