#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/observers/ObserverManager.h"
#include "core/services/IServiceLocator.h"
#include "kit/entity/ClassInfo.h"
#include "kit/entity/IEntity.h"
#include "platform/scene/Component.h"

namespace Orvane {

// Base of every entity: a scene component that begins when its entity manager takes it into the
// world and ends when it is removed. Pooled objects go through many uses; observers registered
// when the object is created stay in force for all of them. Subclasses declare ORVANE_ENTITY and
// hook in only through observers and UpdateComponent callbacks.
//
// Uses: Begin starts one, End closes it. Kill starts the removal at most once per use, and only
// between Begin and End. Generation() moves on at each End, so an EntityRef taken during one use
// never reaches the object's next occupant.
class Entity : public engine::Component, public IEntity {
public:
    Entity();
    ~Entity() override;

    IServiceLocator& ServiceLocator() const final;
    bool IsAlive() const final { return _isActive && !_isDestroying; }
    engine::Component* GetEntityComponent(const Internal::ClassInfo& type) const final;
    // Stores both, marks the entity alive, then dispatches OnBegin.
    void Begin(IServiceLocator& serviceLocator, EntityDestroyer destroyer) final;
    // Dispatches OnEnd first, then clears the state and closes the use.
    void End() final;
    // Answers false and does nothing when the entity is not alive (not begun, ended, or its
    // removal already started); otherwise marks it dying, runs the destroyer, answers true.
    bool Kill() final;

    using IObserverManager<EntityObserver>::AddObserver;
    ObserverHandlePtr AddObserver(std::shared_ptr<const EntityObserver> observer) final;
    // Into a record made with the entity while one is left (see ReserveObservers).
    ObserverHandlePtr AddObserver(EntityObserver observer);
    void DispatchEvent(const Dispatcher& dispatcher) final;

    // Counts the finished uses of this object.
    [[nodiscard]] std::uint32_t Generation() const { return _generation; }

    // The object's most derived entity class (declared by ORVANE_ENTITY).
    [[nodiscard]] virtual const Internal::ClassInfo& EntityClass() const;

protected:
    // Every entity makes room for the one registration its Awake makes on it; a kind whose object
    // registers more asks for more. Made with the object, so a pooled copy's first hooks and its
    // first Begin allocate nothing for them.
    void ReserveObservers(std::size_t count) { _observerManager.Reserve(count); }

private:
    ObserverManager<EntityObserver> _observerManager;
    IServiceLocator* _serviceLocator = nullptr;
    EntityDestroyer _destroyer;
    bool _isActive = false;
    bool _isDestroying = false;
    std::uint32_t _generation = 0;
};

}  // namespace Orvane
