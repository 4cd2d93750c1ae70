/*
 * Adapts any schedule manager to simpler uses: a wrapped view of it, callbacks that receive only
 * an entry's id, and a one-shot that can be awaited as a task. The id versions put the caller's
 * function inside a callback of the interface's own shape and answer the id of the entry made. No
 * state is kept here; whatever must outlast a call is captured by the scheduled action.
 */
#include "core/schedule/ScheduleManagerExtensions.h"

#include <optional>
#include <utility>

#include "core/schedule/ManagedScheduleManager.h"

namespace Orvane {

std::shared_ptr<IScheduleManager> ScheduleManagerExtensions::ToManaged(std::shared_ptr<IScheduleManager> manager) {
    return std::make_shared<Internal::ManagedScheduleManager>(std::move(manager));
}

std::shared_ptr<IScheduleManager> ScheduleManagerExtensions::ToManaged(IScheduleManager& manager) {
    // Non-owning: an aliasing pointer with no control block.
    return ToManaged(std::shared_ptr<IScheduleManager>(std::shared_ptr<void>(), &manager));
}

std::int32_t ScheduleManagerExtensions::Schedule(IScheduleManager& manager, float interval,
                                                 std::function<void(std::int32_t)> action) {
    return manager
        .Schedule(interval,
                  [action = std::move(action)](IScheduleEntry& entry) {
                      // An empty action still makes an entry with an id; its firings just do
                      // nothing.
                      if (action) action(entry.Id());
                  })
        ->Id();
}

std::int32_t ScheduleManagerExtensions::ScheduleOnce(IScheduleManager& manager, float delay,
                                                     std::function<void(std::int32_t)> action) {
    return manager
        .ScheduleOnce(delay,
                      [action = std::move(action)](IScheduleEntry& entry) {
                          if (action) action(entry.Id());
                      })
        ->Id();
}

std::int32_t ScheduleManagerExtensions::ScheduleUpdate(IScheduleManager& manager,
                                                       std::function<void(std::int32_t, float)> action) {
    return manager
        .ScheduleUpdate([action = std::move(action)](IScheduleEntry& entry, float delta) {
            if (action) action(entry.Id(), delta);
        })
        ->Id();
}

engine::Task<ScheduleEntryPtr> ScheduleManagerExtensions::ScheduleOnceAsync(IScheduleManager& manager, float delay) {
    using Source = engine::TaskCompletionSource<ScheduleEntryPtr>;
    Source source;
    // Taken before source is moved into pending below.
    engine::Task<ScheduleEntryPtr> task = source.GetTask();
    // The entry owns this action and the task's result will own the entry, so the action lets go
    // of the source when it fires, and knows the entry only weakly until then: no cycle survives.
    auto pending = std::make_shared<std::optional<Source>>(std::move(source));
    // Filled in only once ScheduleOnce returns, because the action has to exist before its entry
    // does; the shared pointer lets both sides see the same weak reference.
    auto self = std::make_shared<std::weak_ptr<IScheduleEntry>>();
    *self = manager.ScheduleOnce(delay, [pending, self](IScheduleEntry&) {
        if (!pending->has_value()) {
            return;
        }
        // The source is moved out and pending emptied before the result is set, so a further call
        // of the action returns at the check above.
        Source fired = std::move(**pending);
        pending->reset();
        fired.SetResult(self->lock());
    });
    return task;
}

}  // namespace Orvane
