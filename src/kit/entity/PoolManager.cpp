/*
 * Narrows a component pool to entities: Create takes a pooled component, casts it to IEntity and
 * passes on the release action, which the receiver runs to give the object back. The two shorter
 * constructors delegate to the third with a NullComponentDestroyer.
 */
#include "kit/entity/PoolManager.h"

#include <typeinfo>
#include <utility>

#include "core/pools/ComponentFactories.h"
#include "core/services/Exceptions.h"

namespace Orvane {

PoolManager::PoolManager(std::shared_ptr<IComponentFactory> factory)
    : PoolManager(std::move(factory), std::make_shared<NullComponentDestroyer>(), {}) {}

PoolManager::PoolManager(std::shared_ptr<IComponentFactory> factory,
                         const ComponentPool::ReservedCounts& reservedCounts)
    : PoolManager(std::move(factory), std::make_shared<NullComponentDestroyer>(), reservedCounts) {}

PoolManager::PoolManager(std::shared_ptr<IComponentFactory> factory, std::shared_ptr<IComponentDestroyer> destroyer,
                         const ComponentPool::ReservedCounts& reservedCounts)
    : _pool(std::move(factory), std::move(destroyer), reservedCounts) {}

PooledItem<IEntity*> PoolManager::Create(const Type& type) {
    PooledItem<engine::Component*> pooled = _pool.Create(type);
    auto* entity = dynamic_cast<IEntity*>(pooled.item);
    // On a failed cast the caller gets only the exception and no release action, so the object
    // must be given back here or it would stay taken.
    if (entity == nullptr) {
        const engine::Component& held = *pooled.item;
        pooled.release();
        throw InvalidCastException("Unable to cast object of type '" + Type::Of(typeid(held)).FullName() +
                                   "' to type 'Orvane.IEntity'.");
    }
    return {entity, std::move(pooled.release)};
}

}  // namespace Orvane
