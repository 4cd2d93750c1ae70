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

    // Activates and answers a waiting object; when none waits, puts a prepared copy in play or
    // clones one.
    PooledItem<engine::Component*> Create() override;

    // Prepares copies (engine::Preparation) until the pool holds total objects, counting those
    // handed out, waiting and prepared. A prepared copy is taken only where Create would clone,
    // and is put in play then as that clone would be: making copies ahead changes no hook, update
    // order or hand-out that play sees, only when the copying is done.
    void Reserve(std::size_t total);

    [[nodiscard]] std::size_t ActiveCount() const { return _lists->active.size(); }
    [[nodiscard]] std::size_t InactiveCount() const { return _lists->inactive.size(); }
    [[nodiscard]] std::size_t PreparedCount() const { return _lists->prepared.size(); }
    // Handed out, waiting and prepared.
    [[nodiscard]] std::size_t Size() const { return ActiveCount() + InactiveCount() + PreparedCount(); }

private:
    // Shared with the release actions, which must not reach a pool that is gone.
    struct Lists {
        std::vector<engine::Ref<ComponentPoolIndexer>> active;
        std::vector<engine::Ref<ComponentPoolIndexer>> inactive;
        std::vector<engine::Ref<ComponentPoolIndexer>> prepared;  // never handed out, no hook run
        std::shared_ptr<IComponentDestroyer> destroyer;
    };

    ComponentPoolIndexer& Clone();
    static void Release(Lists& lists, ComponentPoolIndexer& indexer, std::uint32_t generation);

    const Type& _type;
    std::shared_ptr<IComponentFactory> _factory;
    std::shared_ptr<Lists> _lists;
};

}  // namespace Orvane
