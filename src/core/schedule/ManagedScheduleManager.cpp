/*
 * Passes timers on to a wrapped manager and records their ids, so that one user's timers can be
 * cancelled without touching the others. Ids leave the record on Remove, on Clear, or when a
 * one-shot fires.
 */
#include "core/schedule/ManagedScheduleManager.h"

#include <stdexcept>
#include <utility>

namespace Orvane::Internal {

ManagedScheduleManager::ManagedScheduleManager(std::shared_ptr<IScheduleManager> manager)
    : _manager(std::move(manager)), _ids(std::make_shared<IdSet>()) {
    if (!_manager) {
        throw std::invalid_argument("ManagedScheduleManager needs a manager to wrap");
    }
}

ScheduleEntryPtr ManagedScheduleManager::Schedule(float interval, ScheduleAction action) {
    ScheduleEntryPtr entry = _manager->Schedule(interval, std::move(action));
    _ids->Insert(entry->Id(), true);
    return entry;
}

ScheduleEntryPtr ManagedScheduleManager::ScheduleOnce(float delay, ScheduleAction action) {
    std::weak_ptr<IdSet> ids = _ids;
    ScheduleEntryPtr entry = _manager->ScheduleOnce(delay, [ids, action = std::move(action)](IScheduleEntry& fired) {
        if (auto live = ids.lock()) {
            // Forgotten before the action runs, so the action already sees a Count without this
            // timer.
            live->Erase(fired.Id());
        }
        if (action) {
            action(fired);
        }
    });
    // Inserting after the call relies on a one-shot never firing inside ScheduleOnce; otherwise
    // the erase would come first and the id would stay.
    _ids->Insert(entry->Id(), true);
    return entry;
}

ScheduleEntryPtr ManagedScheduleManager::ScheduleUpdate(ScheduleUpdateAction action) {
    ScheduleEntryPtr entry = _manager->ScheduleUpdate(std::move(action));
    _ids->Insert(entry->Id(), true);
    return entry;
}

void ManagedScheduleManager::Remove(std::int32_t id) {
    _manager->Remove(id);
    _ids->Erase(id);
}

void ManagedScheduleManager::Clear() {
    for (std::int32_t id : _ids->Keys()) {
        _manager->Remove(id);
    }
    _ids->Clear();
}

void ManagedScheduleManager::ProcessUpdate(float) {}

}  // namespace Orvane::Internal
