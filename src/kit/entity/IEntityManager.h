#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "kit/entity/ClassInfo.h"
#include "kit/entity/IEntity.h"
#include "kit/entity/TypeListCache.h"

namespace Orvane {

class IActivity;

// What an entity manager tells its observers; both callbacks are optional.
struct EntityManagerObserver {
    // After the entity's Begin (and its OnBegin observers).
    std::function<void(IEntity&)> OnEntityAdded;
    // When its removal starts, before its End.
    std::function<void(IEntity&)> OnEntityRemoved;
};

// The fixed-step world of entities. Finders answer live lists owned by the manager: read them,
// never change them; they change as entities are listed and unlisted (at once outside an
// activity, when the running activity ends inside one).
class IEntityManager : public virtual IObserverManager<EntityManagerObserver> {
public:
    using ServiceInterface = IEntityManager;
    static constexpr std::string_view ServiceName = "Orvane.IEntityManager";

    ~IEntityManager() override = default;

    // Every listed entity.
    [[nodiscard]] virtual const std::vector<IEntity*>& Entities() = 0;

    // The listed entities filed under T: Entity, each class between Entity and their own class,
    // IEntity and IEntityComponent; any other interface or base class answers an empty list.
    // The reference stays valid for the manager's life.
    template <class T>
    [[nodiscard]] const std::vector<T*>& FindEntities() {
        return Internal::ListItems<T>(EntityList(Internal::ClassInfo::Of<T>()));
    }

    // The components of type T of the listed entities. Live for the types the manager was built
    // to cache (UpdateComponent always); for any other type a warning is logged and the list is
    // built anew by scanning every entity, valid until the next such call for T.
    template <class T>
    [[nodiscard]] const std::vector<T*>& FindComponents() {
        return Internal::ListItems<T>(ComponentList(Internal::ClassInfo::Of<T>()));
    }

    // Takes an entity of type from the pool, runs initializer (when set) and Begin on it, and
    // answers it. Outside an activity it is listed before initializer runs, inside one when the
    // activity ends.
    virtual IEntity& CreateEntity(const Internal::ClassInfo& type,
                                  const std::function<void(IEntity&)>& initializer) = 0;

    // Appends a stage to every later step; stages cannot be removed or reordered.
    virtual void AddActivity(std::shared_ptr<IActivity> activity) = 0;

    // Runs the full steps that fit in the accumulated time, then one step of the remainder when
    // it reaches the minimum step. delta: the frame's delta in seconds.
    virtual void ProcessUpdate(float delta) = 0;

protected:
    [[nodiscard]] virtual const Internal::IListCache& EntityList(const Internal::ClassInfo& type) = 0;
    [[nodiscard]] virtual const Internal::IListCache& ComponentList(const Internal::ClassInfo& type) = 0;
};

}  // namespace Orvane
