#pragma once

#include <cstdint>
#include <memory>

#include "core/common/SlotTable.h"
#include "core/schedule/IScheduleManager.h"

namespace Orvane::Internal {

// A view of another manager that remembers the ids it created, so that Clear() cancels exactly
// this view's timers. Entries belong to the inner manager, which advances them; ProcessUpdate on
// the view does nothing. A one-shot's id is forgotten when it fires.
//
// The view keeps the inner manager it was given (a non-owning pointer for a manager held by
// value, which must then outlive the view). Its timers outlive the view unless cleared.
class ManagedScheduleManager final : public IScheduleManager {
public:
    explicit ManagedScheduleManager(std::shared_ptr<IScheduleManager> manager);

    ScheduleEntryPtr Schedule(float interval, ScheduleAction action) override;
    ScheduleEntryPtr ScheduleOnce(float delay, ScheduleAction action) override;
    ScheduleEntryPtr ScheduleUpdate(ScheduleUpdateAction action) override;
    // Forwards any id, also one this view did not create, and forgets it.
    void Remove(std::int32_t id) override;
    // Removes every id this view remembers from the inner manager.
    void Clear() override;
    void ProcessUpdate(float delta) override;

    [[nodiscard]] std::size_t Count() const { return _ids->Size(); }

private:
    // Ordered like a hash set with reuse of freed positions, so that Clear() removes in a stable,
    // reproducible order.
    using IdSet = SlotTable<std::int32_t, bool>;

    std::shared_ptr<IScheduleManager> _manager;
    // Shared with the one-shot wrappers, which must not reach a view that is gone.
    std::shared_ptr<IdSet> _ids;
};

}  // namespace Orvane::Internal
