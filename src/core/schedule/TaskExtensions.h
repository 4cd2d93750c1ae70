#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Task.h"

namespace Orvane::TaskExtensions {

// Races task against a delay of timeOut seconds of scaled game time (timeOut x 1000 cut to whole
// milliseconds; a negative time-out counts as 0). The returned task completes at the first of the
// two ends: when task succeeds first, onCompleted runs and then the returned task completes; when
// the delay ends first, onTimeOut runs and then it completes, and task's later outcome is ignored.
// A failure of task before the time-out fails the returned task, and onTimeOut still runs when the
// delay ends. Neither side is cancelled. Either callback may be empty.
engine::Task<> AddTimeOut(engine::Task<> task, float timeOut, std::function<void()> onTimeOut = {},
                          std::function<void()> onCompleted = {});

template <class T>
requires(!std::is_void_v<T>) engine::Task<> AddTimeOut(
    engine::Task<T> task, float timeOut, std::function<void()> onTimeOut = {},
    std::type_identity_t<std::function<void(const T&)>> onCompleted = {});

namespace Detail {

// The state one call shares between its two watchers; it lives until both have finished.
struct RaceState {
    bool isTimeOut = false;
    bool isCompleted = false;
    std::function<void()> onTimeOut;
};

int TimeOutMilliseconds(float timeOut);
engine::Task<> WatchTimer(std::shared_ptr<RaceState> state, int milliseconds);
engine::Task<> FirstOf(engine::Task<> completion, engine::Task<> timer);

template <class T>
engine::Task<> WatchCompletion(std::shared_ptr<RaceState> state, engine::Task<T> task,
                               std::function<void(const T&)> onCompleted) {
    T result = co_await task;
    if (!state->isTimeOut) {
        state->isCompleted = true;
        if (onCompleted) {
            onCompleted(result);
        }
    }
}

}  // namespace Detail

template <class T>
requires(!std::is_void_v<T>) engine::Task<> AddTimeOut(
    engine::Task<T> task, float timeOut, std::function<void()> onTimeOut,
    std::type_identity_t<std::function<void(const T&)>> onCompleted) {
    auto state = std::make_shared<Detail::RaceState>();
    state->onTimeOut = std::move(onTimeOut);
    auto completion = Detail::WatchCompletion<T>(state, std::move(task), std::move(onCompleted));
    auto timer = Detail::WatchTimer(state, Detail::TimeOutMilliseconds(timeOut));
    return Detail::FirstOf(std::move(completion), std::move(timer));
}

}  // namespace Orvane::TaskExtensions
