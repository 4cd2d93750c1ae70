#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/SmallFunction.h"

namespace Orvane {

// A timer of a schedule manager. Callers may keep the entry to read it or Clear() it; an entry
// kept after its manager is gone reads its last values and Clear() does nothing.
class IScheduleEntry {
public:
    virtual ~IScheduleEntry() = default;

    [[nodiscard]] virtual std::int32_t Id() const = 0;
    [[nodiscard]] virtual bool IsExpired() const = 0;
    // The sum of the deltas the entry has received.
    [[nodiscard]] virtual float Elapsed() const = 0;
    // The delay of a one-shot; 0 for repeating and per-update entries.
    [[nodiscard]] virtual float Duration() const = 0;
    // Asks the manager that made the entry to remove it.
    virtual void Clear() = 0;
};

using ScheduleEntryPtr = std::shared_ptr<IScheduleEntry>;
// Timers are set many times a second (a bullet's kill, a tank's next attack), mostly with a handle
// or two captured: those stay inline.
using ScheduleAction = engine::SmallFunction<void(IScheduleEntry& entry), 40>;
using ScheduleUpdateAction = engine::SmallFunction<void(IScheduleEntry& entry, float delta), 40>;

// Timers advanced by their owner with its own time steps (seconds everywhere in the game); nothing
// reads a clock. Callbacks may schedule, remove and clear on their own manager: changes made
// during an update are applied when the update ends. Main thread only.
class IScheduleManager {
public:
    using ServiceInterface = IScheduleManager;
    static constexpr std::string_view ServiceName = "Orvane.IScheduleManager";

    virtual ~IScheduleManager() = default;

    // A repeating entry: fires at most once per update when its accumulated time reaches
    // interval, keeping the remainder. An interval of 0 or below fires every update.
    virtual ScheduleEntryPtr Schedule(float interval, ScheduleAction action) = 0;
    // A one-shot: fires once when its accumulated time reaches delay (never inside this call),
    // expiring just before its action runs.
    virtual ScheduleEntryPtr ScheduleOnce(float delay, ScheduleAction action) = 0;
    // Fires on every update with the update's delta.
    virtual ScheduleEntryPtr ScheduleUpdate(ScheduleUpdateAction action) = 0;
    // Removes the entry of id; an unknown id has no effect. During an update the entry gets no
    // further time and leaves at the end of the update.
    virtual void Remove(std::int32_t id) = 0;
    // Removes every entry, including those scheduled earlier in the current update.
    virtual void Clear() = 0;
    // Advances every live entry by delta and runs the due callbacks, in slot order.
    virtual void ProcessUpdate(float delta) = 0;
};

}  // namespace Orvane
