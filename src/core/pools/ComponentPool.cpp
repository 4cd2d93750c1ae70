/*
 * Routes each request to the pool of its component type, creating that pool when the type is first
 * asked for. All the pools share one factory and one destroyer. The map is keyed by the address of
 * the Type, so callers must pass the same Type object to reach the same pool.
 */
#include "core/pools/ComponentPool.h"

#include <algorithm>
#include <stdexcept>

namespace Orvane {

ComponentPool::ComponentPool(std::shared_ptr<IComponentFactory> factory, std::shared_ptr<IComponentDestroyer> destroyer,
                             const ReservedCounts& reservedCounts)
    : _factory(std::move(factory)), _destroyer(std::move(destroyer)) {
    for (const auto& [type, count] : reservedCounts) {
        if (type == nullptr) {
            throw std::invalid_argument("ComponentPool: a reserved count names no type");
        }
        _pools[type] = std::make_unique<StaticComponentPool>(*type, _factory, _destroyer, count);
    }
}

PooledItem<engine::Component*> ComponentPool::Create(const Type& type) {
    auto& pool = _pools[&type];
    if (!pool) {
        pool = std::make_unique<StaticComponentPool>(type, _factory, _destroyer, 0);
    }
    return pool->Create();
}

void ComponentPool::Reserve(const Type& type, std::size_t total) {
    auto& pool = _pools[&type];
    if (!pool) {
        // Starts with 0 reserved objects so that Reserve makes the copies as prepared ones; a
        // count given here would make waiting ones instead.
        pool = std::make_unique<StaticComponentPool>(type, _factory, _destroyer, 0);
    }
    pool->Reserve(total);
}

ComponentPool::ReservedSizes ComponentPool::HandedOutSizes() const {
    ReservedSizes sizes;
    sizes.reserve(_pools.size());
    for (const auto& [type, pool] : _pools) {
        // With 3 objects in play, 2 waiting and 4 prepared, this reports 5.
        sizes.emplace_back(type, pool->ActiveCount() + pool->InactiveCount());
    }
    // The map's order follows addresses; a fixed order keeps what is built from it the same.
    std::sort(sizes.begin(), sizes.end(),
              [](const auto& a, const auto& b) { return a.first->FullName() < b.first->FullName(); });
    return sizes;
}

StaticComponentPool* ComponentPool::Find(const Type& type) const {
    auto it = _pools.find(&type);
    return it == _pools.end() ? nullptr : it->second.get();
}

}  // namespace Orvane
