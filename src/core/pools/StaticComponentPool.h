#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/pools/ComponentPoolIndexer.h"
#include "core/pools/ObjectPool.h"
#include "platform/scene/Ref.h"

namespace Orvane {

// The pool of one component type. Hand-out and release are constant time: waiting objects are
// handed out last-in first-out, and a release fills its hole in the handed-out list with the
// list's last entry. Objects are deactivated while they wait; the pool never destroys them (they
// go with their scene). An object destroyed from outside is dropped when the pool meets it.
class StaticComponentPool final : public IStaticComponentPool {
public:
    // Makes reservedCount objects at once, deactivated and waiting.
    StaticComponentPool(const Type& type, std::shared_ptr<IComponentFactory> factory,
                        std::shared_ptr<IComponentDestroyer> destroyer, int reservedCount);
    StaticComponentPool(const StaticComponentPool&) = delete;
    StaticComponentPool& operator=(const StaticComponentPool&) = delete;

    // Activates and answers a waiting object, cloning one when none waits.
    PooledItem<engine::Component*> Create() override;

    [[nodiscard]] std::size_t ActiveCount() const { return _lists->active.size(); }
    [[nodiscard]] std::size_t InactiveCount() const { return _lists->inactive.size(); }

private:
    // Shared with the release actions, which must not reach a pool that is gone.
    struct Lists {
        std::vector<engine::Ref<ComponentPoolIndexer>> active;
        std::vector<engine::Ref<ComponentPoolIndexer>> inactive;
        std::shared_ptr<IComponentDestroyer> destroyer;
    };

    ComponentPoolIndexer& Clone();
    static void Release(Lists& lists, ComponentPoolIndexer& indexer, std::uint32_t generation);

    const Type& _type;
    std::shared_ptr<IComponentFactory> _factory;
    std::shared_ptr<Lists> _lists;
};

}  // namespace Orvane
