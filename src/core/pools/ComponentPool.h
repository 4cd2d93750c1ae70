#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/pools/ObjectPool.h"
#include "core/pools/StaticComponentPool.h"

namespace Orvane {

// One StaticComponentPool per component type, made on first use or up front from reserved counts.
class ComponentPool final : public IComponentPool {
public:
    using ReservedCounts = std::vector<std::pair<const Type*, int>>;
    using ReservedSizes = std::vector<std::pair<const Type*, std::size_t>>;

    // Builds the pools of reservedCounts in list order (which is the order objects are made in).
    ComponentPool(std::shared_ptr<IComponentFactory> factory, std::shared_ptr<IComponentDestroyer> destroyer,
                  const ReservedCounts& reservedCounts);

    PooledItem<engine::Component*> Create(const Type& type) override;

    // The pool of type, or nullptr before its first use.
    [[nodiscard]] StaticComponentPool* Find(const Type& type) const;

    // Prepares copies of type until its pool holds total objects (StaticComponentPool::Reserve).
    void Reserve(const Type& type, std::size_t total);
    // Every type's pool with the objects it has handed out and still holds (in play or waiting;
    // prepared copies never handed out do not count), by type name.
    [[nodiscard]] ReservedSizes HandedOutSizes() const;

private:
    std::shared_ptr<IComponentFactory> _factory;
    std::shared_ptr<IComponentDestroyer> _destroyer;
    std::unordered_map<const Type*, std::unique_ptr<StaticComponentPool>> _pools;
};

}  // namespace Orvane
