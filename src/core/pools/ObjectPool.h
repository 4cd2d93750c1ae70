#pragma once

#include "core/services/Type.h"
#include "platform/core/SmallFunction.h"

namespace engine {
class Component;
}

namespace Orvane {

// Gives a pooled object back. Inline so that a hand-out allocates nothing for it.
using ReleaseAction = engine::SmallFunction<void(), 48>;

// An object handed out by a pool with the action that gives it back. Run the action once per
// hand-out; running it again, or after the pool or the object is gone, does nothing.
template <class T>
struct PooledItem {
    T item;
    ReleaseAction release;
};

template <class T>
class IObjectFactory {
public:
    virtual ~IObjectFactory() = default;
    // A new object of type (a component type for component factories).
    virtual T Create(const Type& type) = 0;
};

template <class T>
class IObjectDestroyer {
public:
    virtual ~IObjectDestroyer() = default;
    virtual void Destroy(T instance) = 0;
};

template <class T>
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual PooledItem<T> Create(const Type& type) = 0;
};

template <class T>
class IStaticObjectPool {
public:
    virtual ~IStaticObjectPool() = default;
    virtual PooledItem<T> Create() = 0;
};

// The component forms. Components are owned by their scene; the pointers handed around are
// valid while their object lives.
class IComponentFactory : public IObjectFactory<engine::Component*> {};
class IComponentDestroyer : public IObjectDestroyer<engine::Component*> {};
class IComponentPool : public IObjectPool<engine::Component*> {};
class IStaticComponentPool : public IStaticObjectPool<engine::Component*> {};

}  // namespace Orvane
