#include "core/schedule/ScheduleManager.h"

#include <stdexcept>
#include <utility>

#include "core/common/RecyclingAllocator.h"

namespace Orvane {

ScheduleManager::ScheduleManager()
    : _entryArray([this](const std::int32_t& id, EntryPtr entry) { _entries.Insert(id, std::move(entry)); },
                  [this](const std::int32_t& id) { _entries.Erase(id); }),
      _alive(std::make_shared<const char>('\0')) {}

ScheduleManager::~ScheduleManager() = default;

std::int32_t ScheduleManager::NextId() {
    const std::int32_t id = _counter;
    _counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(id) + 1u);
    return id;
}

ScheduleEntryPtr ScheduleManager::Add(EntryPtr entry) {
    const std::int32_t id = entry->Id();
    _entryArray.Add(id, entry);
    return entry;
}

namespace {
// Entries come and go many times a second; their blocks are reused.
template <class T, class... Args>
std::shared_ptr<T> MakeEntry(Args&&... args) {
    return std::allocate_shared<T>(Internal::RecyclingAllocator<T>(), std::forward<Args>(args)...);
}
}  // namespace

ScheduleEntryPtr ScheduleManager::Schedule(float interval, ScheduleAction action) {
    return Add(MakeEntry<Internal::LoopScheduleEntry>(*this, _alive, NextId(), interval, std::move(action)));
}

ScheduleEntryPtr ScheduleManager::ScheduleOnce(float delay, ScheduleAction action) {
    return Add(MakeEntry<Internal::OnceScheduleEntry>(*this, _alive, NextId(), delay, std::move(action)));
}

ScheduleEntryPtr ScheduleManager::ScheduleUpdate(ScheduleUpdateAction action) {
    return Add(MakeEntry<Internal::UpdateScheduleEntry>(*this, _alive, NextId(), std::move(action)));
}

void ScheduleManager::Remove(std::int32_t id) {
    _entryArray.Remove(id);
    // Still in the table: the removal was queued by a running update, which must give the entry
    // no further time.
    if (EntryPtr* entry = _entries.Find(id)) {
        (*entry)->SetExpired(true);
    }
}

void ScheduleManager::Clear() {
    for (std::int32_t id : _entries.Keys()) {
        Remove(id);
    }
    _entryArray.Clear();
}

void ScheduleManager::StartOver() {
    if (_entries.Empty()) _entries.Clear();
}

void ScheduleManager::ProcessUpdate(float delta) {
    if (_updating) {
        throw std::logic_error("ScheduleManager::ProcessUpdate called from inside one of its own callbacks");
    }
    struct UpdatingScope {
        bool& flag;
        explicit UpdatingScope(bool& f) : flag(f) { flag = true; }
        ~UpdatingScope() { flag = false; }
    } updating(_updating);

    // Left over from an update that a callback aborted; those entries are still marked.
    _expiredEntries.clear();

    // The table does not change during this walk: every change a callback makes is queued.
    for (std::size_t position = 0; position < _entries.PositionCount(); ++position) {
        auto* slot = _entries.At(position);
        if (slot == nullptr) {
            continue;
        }
        Internal::BaseScheduleEntry& entry = *slot->second;
        if (!entry.IsExpired()) {
            LazyArray<std::int32_t, EntryPtr>::ScopedLock lock(_entryArray);
            entry.ProcessUpdate(delta);
        }
        if (entry.IsExpired()) {
            _expiredEntries.push_back(slot->first);
        }
    }

    for (std::int32_t id : _expiredEntries) {
        _entries.Erase(id);
    }
    _expiredEntries.clear();
    _entryArray.Process();
}

}  // namespace Orvane
