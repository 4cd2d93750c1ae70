#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/schedule/IScheduleManager.h"
#include "platform/core/Task.h"

namespace Orvane {

struct ScheduleManagerExtensions {
    // A new view of manager whose Clear() cancels only the timers made through it; every call
    // makes a separate view. The view shares ownership of manager.
    [[nodiscard]] static std::shared_ptr<IScheduleManager> ToManaged(std::shared_ptr<IScheduleManager> manager);
    // The same over a manager held by value elsewhere; it must outlive the view.
    [[nodiscard]] static std::shared_ptr<IScheduleManager> ToManaged(IScheduleManager& manager);

    // The interface's operations with id-only callbacks; they answer the entry's id.
    static std::int32_t Schedule(IScheduleManager& manager, float interval, std::function<void(std::int32_t)> action);
    static std::int32_t ScheduleOnce(IScheduleManager& manager, float delay, std::function<void(std::int32_t)> action);
    static std::int32_t ScheduleUpdate(IScheduleManager& manager, std::function<void(std::int32_t, float)> action);

    // A task that completes with the entry when a one-shot of delay fires; it never completes
    // when the entry is removed first.
    [[nodiscard]] static engine::Task<ScheduleEntryPtr> ScheduleOnceAsync(IScheduleManager& manager, float delay);
};

}  // namespace Orvane
