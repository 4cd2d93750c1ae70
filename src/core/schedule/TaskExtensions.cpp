/*
 * Races a task against a delay by starting one watcher for each and finishing with whichever ends
 * first. The watchers share a RaceState: the first to arrive sets its flag, and the other then
 * skips its callback.
 */
#include "core/schedule/TaskExtensions.h"

namespace Orvane::TaskExtensions {
namespace Detail {

int TimeOutMilliseconds(float timeOut) {
    const float milliseconds = timeOut * 1000.0f;
    // Written as a negation so that NaN also gives 0 instead of reaching the cast.
    if (!(milliseconds > 0.0f)) {
        return 0;
    }
    // As a float this limit is 2147483648, so any value that passes fits an int; 1.5 is then cut
    // to 1.
    if (milliseconds >= 2147483647.0f) {
        return 2147483647;
    }
    return static_cast<int>(milliseconds);
}

engine::Task<> WatchTimer(std::shared_ptr<RaceState> state, int milliseconds) {
    co_await engine::Delay(static_cast<float>(milliseconds) / 1000.0f);
    if (!state->isCompleted) {
        // Set before the callback, so a task that ends while onTimeOut runs already counts as
        // late.
        state->isTimeOut = true;
        if (state->onTimeOut) {
            state->onTimeOut();
        }
    }
}

engine::Task<> FirstOf(engine::Task<> completion, engine::Task<> timer) {
    std::vector<engine::Task<>> racers{completion, timer};
    const std::size_t first = co_await engine::WhenAny(std::move(racers));
    // Awaiting the winner passes on its failure, if it failed.
    engine::Task<> winner = first == 0 ? completion : timer;
    co_await winner;
}

engine::Task<> WatchVoidCompletion(std::shared_ptr<RaceState> state, engine::Task<> task,
                                   std::function<void()> onCompleted) {
    // A failure leaves from here with isCompleted still false, which is why the timer still calls
    // onTimeOut later.
    co_await task;
    if (!state->isTimeOut) {
        state->isCompleted = true;
        if (onCompleted) {
            onCompleted();
        }
    }
}

}  // namespace Detail

engine::Task<> AddTimeOut(engine::Task<> task, float timeOut, std::function<void()> onTimeOut,
                          std::function<void()> onCompleted) {
    auto state = std::make_shared<Detail::RaceState>();
    state->onTimeOut = std::move(onTimeOut);
    auto completion = Detail::WatchVoidCompletion(state, std::move(task), std::move(onCompleted));
    auto timer = Detail::WatchTimer(state, Detail::TimeOutMilliseconds(timeOut));
    return Detail::FirstOf(std::move(completion), std::move(timer));
}

}  // namespace Orvane::TaskExtensions
