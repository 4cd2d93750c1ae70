#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/common/LazyArray.h"
#include "core/common/SlotTable.h"
#include "core/schedule/IScheduleManager.h"
#include "core/schedule/ScheduleEntries.h"

namespace Orvane {

// The standard scheduler: owns its entries, ids from 0 never given twice.
//
// During ProcessUpdate every callback runs with the entry array locked, so entries scheduled by a
// callback join the table only when the update ends (receiving time from the next update on), and
// entries removed by a callback get no further time and leave when it ends. A callback that throws
// ends the update there: the lock is released, the entries after it are not visited, and the
// changes it queued are applied by the next update.
class ScheduleManager final : public IScheduleManager {
public:
    ScheduleManager();
    ScheduleManager(const ScheduleManager&) = delete;
    ScheduleManager& operator=(const ScheduleManager&) = delete;
    ~ScheduleManager() override;

    ScheduleEntryPtr Schedule(float interval, ScheduleAction action) override;
    ScheduleEntryPtr ScheduleOnce(float delay, ScheduleAction action) override;
    ScheduleEntryPtr ScheduleUpdate(ScheduleUpdateAction action) override;
    void Remove(std::int32_t id) override;
    void Clear() override;
    // Not re-entrant: calling it from one of this manager's own callbacks throws std::logic_error.
    void ProcessUpdate(float delta) override;

    // Forgets the positions an emptied table has vacated, so the next entries take positions in
    // the order a new manager gives them (an owner that rebuilds everything on one manager plays
    // like a fresh one). Does nothing while entries remain.
    void StartOver();

    // The number of live entries (in the table), for owners and tests.
    [[nodiscard]] std::size_t Count() const { return _entries.Size(); }

private:
    using EntryPtr = std::shared_ptr<Internal::BaseScheduleEntry>;

    std::int32_t NextId();
    ScheduleEntryPtr Add(EntryPtr entry);

    Internal::SlotTable<std::int32_t, EntryPtr> _entries;
    std::vector<std::int32_t> _expiredEntries;
    LazyArray<std::int32_t, EntryPtr> _entryArray;
    std::int32_t _counter = 0;
    bool _updating = false;
    // Entries watch this to know whether their manager still exists.
    std::shared_ptr<const char> _alive;
};

}  // namespace Orvane
