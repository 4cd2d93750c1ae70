#pragma once

#include <memory>
#include <string>

#include "core/pools/ComponentFactories.h"
#include "core/pools/ComponentPool.h"
#include "core/services/Exceptions.h"

namespace Orvane {

// A component pool whose hand-outs are T. Handing out an object that is not a T gives it back at
// once and throws InvalidCastException.
template <class T>
class GenericComponentPool final : public IObjectPool<T*> {
public:
    GenericComponentPool(std::shared_ptr<IComponentFactory> factory, int reservedCount)
        : GenericComponentPool(std::move(factory), std::make_shared<NullComponentDestroyer>(), reservedCount) {}
    GenericComponentPool(std::shared_ptr<IComponentFactory> factory, std::shared_ptr<IComponentDestroyer> destroyer,
                         int reservedCount)
        : _pool(std::move(factory), std::move(destroyer), {{&Type::Of<T>(), reservedCount}}) {}

    PooledItem<T*> Create(const Type& type) override {
        PooledItem<engine::Component*> pooled = _pool.Create(type);
        T* item = dynamic_cast<T*>(pooled.item);
        if (item == nullptr) {
            pooled.release();
            throw InvalidCastException("Unable to cast object of type '" + type.FullName() + "' to type '" +
                                       Type::Of<T>().FullName() + "'.");
        }
        return {item, std::move(pooled.release)};
    }

private:
    ComponentPool _pool;
};

}  // namespace Orvane
