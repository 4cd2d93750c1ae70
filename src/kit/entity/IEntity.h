#pragma once

#include <functional>

#include "core/observers/ObserverManager.h"
#include "core/services/IServiceLocator.h"
#include "platform/core/SmallFunction.h"

namespace engine {
class Component;
}

namespace Orvane {

namespace Internal {
class ClassInfo;
}

// What an entity tells its own observers. Both callbacks are optional.
struct EntityObserver {
    // After Begin has stored the locator: the entity is alive.
    std::function<void()> OnBegin;
    // At the start of End, while the locator is still stored.
    std::function<void()> OnEnd;
};

// Runs an entity's removal. Inline so that beginning a pooled entity allocates nothing for it; it
// holds the pool's release action beside the manager's own state.
using EntityDestroyer = engine::SmallFunction<void(), 96>;

// A simulated object of an entity manager's world.
class IEntity : public virtual IObserverManager<EntityObserver> {
public:
    ~IEntity() override = default;

    // The world's locator, stored from Begin to End; throws ArgumentNullException outside.
    [[nodiscard]] virtual IServiceLocator& ServiceLocator() const = 0;
    // Begun, and no removal started since.
    [[nodiscard]] virtual bool IsAlive() const = 0;
    // The first component of type on the entity's own object (children are not searched).
    [[nodiscard]] virtual engine::Component* GetEntityComponent(const Internal::ClassInfo& type) const = 0;
    // Called by the entity manager only: serviceLocator must outlive the use; destroyer runs
    // the removal.
    virtual void Begin(IServiceLocator& serviceLocator, EntityDestroyer destroyer) = 0;
    virtual void End() = 0;
    // Starts the removal; true only for the call that started it.
    virtual bool Kill() = 0;
};

}  // namespace Orvane
