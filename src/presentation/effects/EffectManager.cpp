/*
 * Keeps a list of timed stacks per effect and reports each start and end. EffectItem is a thin
 * handle that forwards to its manager by entry index, so all state sits in _entries, which is
 * filled in the constructor and never resized afterwards. Apply adds stacks and schedules their
 * timers; an expired timer, Stop and the cap all end a stack through RemoveStack. Callbacks run in
 * the middle of these operations and may call back in, so the code looks stacks up again after
 * them.
 */
#include "presentation/effects/EffectManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/schedule/ScheduleManagerExtensions.h"

namespace Orvane {

EffectItem::EffectItem(std::shared_ptr<IEffectItemConfig> config, EffectManager& effectManager, std::size_t entry)
    : _config(std::move(config)), _effectManager(effectManager), _entry(entry) {}

std::int32_t EffectItem::Count() const {
    return static_cast<std::int32_t>(_effectManager._entries[_entry].Entries.size());
}

float EffectItem::Amount() const { return _effectManager._entries[_entry].Amount; }

// Only the newest stack counts: after applying 10 seconds and then 5, this gives 5 even though the
// older stack may run longer.
float EffectItem::Duration() const {
    const auto* newest = _effectManager.Newest(_entry);
    return newest ? newest->timer->Duration() : 0.0f;
}

float EffectItem::ElapsedDuration() const {
    const auto* newest = _effectManager.Newest(_entry);
    return newest ? newest->timer->Elapsed() : 0.0f;
}

void EffectItem::Apply(float duration, std::int32_t count, float amount) {
    _effectManager.Apply(_entry, duration, count, amount);
}

void EffectItem::Stop(bool all) { _effectManager.Stop(_entry, all); }

EffectManager::EffectManager(std::shared_ptr<IScheduleManager> scheduleManager,
                             std::vector<std::shared_ptr<IEffectItemConfig>> configs)
    : _scheduleManager(std::move(scheduleManager)) {
    if (!_scheduleManager) {
        throw std::invalid_argument("EffectManager needs a schedule manager");
    }
    _entries.reserve(configs.size());
    for (auto& config : configs) {
        if (!config) {
            throw std::invalid_argument("EffectManager: a config is null");
        }
        // Read before config is moved into the item below, since the error message and the
        // duplicate check both need it.
        const std::string id = config->Id();
        if (std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.Item->Id() == id; })) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " + id);
        }
        Entry entry;
        // The current size is the index this entry gets once it is pushed. Until then the item's
        // queries would index past the end of _entries.
        entry.Item = std::make_unique<EffectItem>(std::move(config), *this, _entries.size());
        // A separate view per effect lets Dispose clear these timers without calling Clear on the
        // shared schedule manager.
        entry.ScheduleManager = ScheduleManagerExtensions::ToManaged(_scheduleManager);
        _entries.push_back(std::move(entry));
    }
}

EffectManager::~EffectManager() {
    // A timer that fired after the engine is gone would reach freed entries.
    Dispose();
}

IEffectItem* EffectManager::GetItem(std::string_view id) {
    for (auto& entry : _entries) {
        if (entry.Item->Id() == id) {
            return entry.Item.get();
        }
    }
    return nullptr;
}

void EffectManager::StopAll() {
    for (auto& entry : _entries) {
        // Goes through the normal ending path, so configurations and observers hear about the
        // stacks, unlike with Dispose.
        entry.Item->Stop(true);
    }
}

void EffectManager::Dispose() {
    for (auto& entry : _entries) {
        entry.ScheduleManager->Clear();
    }
}

// The pointer refers into the stack vector and is valid only until a stack is added or removed.
const EffectManager::Stack* EffectManager::Newest(std::size_t entry) const {
    const auto& stacks = _entries[entry].Entries;
    return stacks.empty() ? nullptr : &stacks.back();
}

// Each pass adds one stack, announces it and then enforces the cap. With MaxCount 3 and three live
// stacks, the new one is announced as 4, then the oldest ends, also with count 4, and three
// remain.
void EffectManager::Apply(std::size_t index, float duration, std::int32_t count, float amount) {
    for (std::int32_t i = 0; i < count; ++i) {
        Entry& entry = _entries[index];
        EffectItem& item = *entry.Item;
        // The callback finds its stack by the address of the fired entry, together with the
        // amount, because positions in the list shift as older stacks leave.
        auto timer = entry.ScheduleManager->ScheduleOnce(
            duration, [this, index, amount](IScheduleEntry& fired) { RemoveStack(index, &fired, amount); });
        // The stack and its amount are recorded before anyone is told, so Count and Amount already
        // include it inside the callbacks.
        entry.Entries.push_back({timer, amount});
        entry.Amount += amount;
        // Fixed once, so every listener gets the same number for this stack even if an earlier one
        // adds or stops stacks.
        const auto n = static_cast<std::int32_t>(entry.Entries.size());
        item.DispatchEvent([n](const EffectItemObserver& o) {
            if (o.OnCountChanged) o.OnCountChanged(n, +1);
        });
        DispatchEvent([&item, n](const EffectManagerObserver& o) {
            if (o.OnItemCountChanged) o.OnItemCountChanged(item, n, +1);
        });
        item.Config().Begin(n, timer->Duration());
        item.DispatchEvent([](const EffectItemObserver& o) {
            if (o.OnBegin) o.OnBegin();
        });
        DispatchEvent([&item](const EffectManagerObserver& o) {
            if (o.OnItemBegin) o.OnItemBegin(item);
        });
        // Observers may have stopped stacks meanwhile; only a count still past the cap pushes out.
        auto& stacks = _entries[index].Entries;
        if (static_cast<std::int32_t>(stacks.size()) > item.Config().MaxCount()) {
            // The copy keeps the timer entry alive during RemoveStack, which compares its address
            // again after callbacks that may have erased the stack.
            const Stack oldest = stacks.front();
            RemoveStack(index, oldest.timer.get(), oldest.amount);
        }
    }
}

void EffectManager::Stop(std::size_t index, bool all) {
    // The list is read afresh on each pass because callbacks can change it. When stopping all,
    // stacks that callbacks add meanwhile are ended too.
    while (!_entries[index].Entries.empty()) {
        const Stack oldest = _entries[index].Entries.front();
        RemoveStack(index, oldest.timer.get(), oldest.amount);
        if (!all) {
            break;
        }
    }
}

// The stack stays in the list while its end is announced and leaves before the count change. With
// amounts 1.5 and 2, ending the first shows Amount 3.5 during OnEnd and 2 during OnCountChanged,
// which still reports a count of 2.
void EffectManager::RemoveStack(std::size_t index, const IScheduleEntry* timer, float amount) {
    Entry& entry = _entries[index];
    EffectItem& item = *entry.Item;
    auto& stacks = entry.Entries;
    auto match = [&] {
        // Exact float comparison works here because amount is a copy of the stored value, not a
        // recomputed one.
        return std::find_if(stacks.begin(), stacks.end(),
                            [&](const Stack& s) { return s.timer.get() == timer && s.amount == amount; });
    };
    if (match() == stacks.end()) {
        return;  // already ended (stopped while its timer was due)
    }
    const auto n = static_cast<std::int32_t>(stacks.size());
    item.Config().End(n);
    item.DispatchEvent([](const EffectItemObserver& o) {
        if (o.OnEnd) o.OnEnd();
    });
    DispatchEvent([&item](const EffectManagerObserver& o) {
        if (o.OnItemEnd) o.OnItemEnd(item);
    });
    // The callbacks above may have changed the list: look the stack up again before removing it.
    if (auto it = match(); it != stacks.end()) {
        entry.Amount -= amount;
        // Read before the erase, which invalidates the iterator and may release the timer.
        const std::int32_t cancelled = it->timer->Id();
        stacks.erase(it);
        entry.ScheduleManager->Remove(cancelled);
    }
    item.DispatchEvent([n](const EffectItemObserver& o) {
        if (o.OnCountChanged) o.OnCountChanged(n, -1);
    });
    DispatchEvent([&item, n](const EffectManagerObserver& o) {
        if (o.OnItemCountChanged) o.OnItemCountChanged(item, n, -1);
    });
}

}  // namespace Orvane
