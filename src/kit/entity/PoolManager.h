#pragma once

#include <memory>

#include "core/pools/ComponentPool.h"
#include "core/pools/ObjectPool.h"
#include "kit/entity/IEntity.h"

namespace Orvane {

// Hands out pooled entities with the action that gives each back.
class IPoolManager : public IObjectPool<IEntity*> {};

// Entities from a component pool. Throws InvalidCastException (after giving the object back) when
// the pooled component of a type is not an entity.
class PoolManager final : public IPoolManager {
public:
    // Released objects are only deactivated and kept for reuse (what a level uses).
    explicit PoolManager(std::shared_ptr<IComponentFactory> factory);
    PoolManager(std::shared_ptr<IComponentFactory> factory, const ComponentPool::ReservedCounts& reservedCounts);
    PoolManager(std::shared_ptr<IComponentFactory> factory, std::shared_ptr<IComponentDestroyer> destroyer,
                const ComponentPool::ReservedCounts& reservedCounts);

    PooledItem<IEntity*> Create(const Type& type) override;

    // Copies made ahead of use, and the objects each type's pool has handed out (see ComponentPool).
    void Reserve(const Type& type, std::size_t total) { _pool.Reserve(type, total); }
    [[nodiscard]] ComponentPool::ReservedSizes HandedOutSizes() const { return _pool.HandedOutSizes(); }

private:
    ComponentPool _pool;
};

namespace PoolManagerExtensions {
template <class T>
[[nodiscard]] PooledItem<T*> Create(IPoolManager& poolManager) {
    PooledItem<IEntity*> pooled = poolManager.Create(Type::Of<T>());
    T* item = dynamic_cast<T*>(pooled.item);
    if (item == nullptr) {
        pooled.release();
        throw InvalidCastException("Unable to cast an entity to type '" + Type::Of<T>().FullName() + "'.");
    }
    return {item, std::move(pooled.release)};
}
}  // namespace PoolManagerExtensions

}  // namespace Orvane
