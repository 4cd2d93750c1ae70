/*
 * Races a task against a time-out measured in game time, with a frame clock stepped by hand so
 * that the ending frame is exact. A completion source stands for the work: a test leaves it
 * pending, completes it or fails it, then looks at the state of the race and at how often each
 * callback ran. The time-out is cut to whole milliseconds and checked on frame updates, whereas a
 * finished task ends the race at once.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/schedule/TaskExtensions.h"
#include "platform/core/Time.h"
#include "support/ProcessState.h"

namespace {

using Orvane::TaskExtensions::AddTimeOut;

struct Outcome {
    int timeOuts = 0;
    int completions = 0;
    int result = 0;
};

class TaskTimeOut : public testsupport::ProcessTest {
protected:
    // The callbacks write to the fixture's counters through its pointer, so a row that reuses the
    // fixture must reset them first.
    engine::Task<> Race(engine::Task<> task, float timeOut) {
        return AddTimeOut(
            std::move(task), timeOut, [this] { ++outcome.timeOuts; }, [this] { ++outcome.completions; });
    }

    Outcome outcome;
};

TEST_F(TaskTimeOut, TimesOutAfterWholeMillisecondsOfGameTime) {
    const struct {
        float timeOut;
        float frameDelta;
        int expectedFrame;  // the frame whose update ends the wait
    } cases[] = {
        {1.0f, 0.25f, 4},       // 1000 ms
        {0.0015f, 0.0011f, 1},  // cut to 1 ms, not 1.5
        {0.0025f, 0.0011f, 2},  // 2 ms
        {0.0004f, 0.0011f, 1},  // 0 ms: the first update after the call
        {-3.0f, 0.0011f, 1},    // a negative time-out counts as 0
    };
    for (const auto& c : cases) {
        // Each row starts from fresh process state, so clock time and pending timers of the
        // previous row cannot shift its frame count.
        testsupport::ResetProcessState();
        outcome = {};
        engine::TaskCompletionSource<> never;
        auto race = Race(never.GetTask(), c.timeOut);
        // Holds for zero and negative time-outs too: the time-out is not reported within the call
        // itself.
        EXPECT_FALSE(race.IsCompleted()) << c.timeOut;
        int frame = 0;
        // The frame limit turns a race that never ends into a failed comparison instead of a hang.
        // For 0.0025 the wait is 2 ms: frame 1 reaches 1.1 ms, frame 2 reaches 2.2 ms and ends it.
        while (!race.IsCompleted() && frame < 100) {
            engine::FrameClock::Step(c.frameDelta);
            ++frame;
        }
        EXPECT_EQ(frame, c.expectedFrame) << c.timeOut;
        EXPECT_EQ(outcome.timeOuts, 1) << c.timeOut;
        EXPECT_EQ(outcome.completions, 0) << c.timeOut;
        never.SetResult();
        EXPECT_EQ(outcome.completions, 0) << "a completion after the time-out is not reported";
    }
}

TEST_F(TaskTimeOut, PausedTimeDoesNotAdvance) {
    engine::TaskCompletionSource<> never;
    auto race = Race(never.GetTask(), 1.0f);
    engine::Time::SetTimeScale(0.0f);
    // Twenty steps of 0.25 would be 5 seconds, well past the time-out, but at scale 0 they add
    // nothing. The four steps after the scale is restored then supply the whole second.
    for (int i = 0; i < 20; ++i) {
        engine::FrameClock::Step(0.25f);
    }
    EXPECT_FALSE(race.IsCompleted());
    engine::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 4; ++i) {
        engine::FrameClock::Step(0.25f);
    }
    EXPECT_TRUE(race.IsCompleted());
    EXPECT_EQ(outcome.timeOuts, 1);
}

TEST_F(TaskTimeOut, CompletionBeforeTheTimeOutWins) {
    engine::TaskCompletionSource<> source;
    auto race = Race(source.GetTask(), 1.0f);
    engine::FrameClock::Step(0.25f);
    EXPECT_FALSE(race.IsCompleted());
    source.SetResult();
    // The race ends inside SetResult, with no further frame step needed.
    EXPECT_TRUE(race.IsCompleted());
    EXPECT_FALSE(race.IsFaulted());
    EXPECT_EQ(outcome.completions, 1);
    // Runs two more seconds, past the original time-out, to show that the timer no longer reports
    // once the task has won.
    for (int i = 0; i < 8; ++i) {
        engine::FrameClock::Step(0.25f);
    }
    EXPECT_EQ(outcome.timeOuts, 0);
}

TEST_F(TaskTimeOut, AlreadyCompletedTaskCompletesWithinTheCall) {
    int seen = 0;
    // The completion callback runs before AddTimeOut returns, and the empty time-out callback is
    // accepted.
    auto race = AddTimeOut(engine::Task<int>::FromResult(7), 1.0f, {}, [&seen](const int& value) { seen = value; });
    EXPECT_TRUE(race.IsCompleted());
    EXPECT_EQ(seen, 7);
}

TEST_F(TaskTimeOut, FailureBeforeTheTimeOutFailsTheRaceAndTheTimerStillFires) {
    engine::TaskCompletionSource<int> source;
    auto race = AddTimeOut(
        source.GetTask(), 1.0f, [this] { ++outcome.timeOuts; }, [this](const int&) { ++outcome.completions; });
    engine::FrameClock::Step(0.25f);
    source.SetException(std::make_exception_ptr(std::runtime_error("bridge broke")));
    ASSERT_TRUE(race.IsFaulted());
    EXPECT_THROW(race.Result(), std::runtime_error);
    // Together with the earlier step this makes 1.25 seconds. Unlike a completion, a failure does
    // not silence the time-out callback, so it is still counted once.
    for (int i = 0; i < 4; ++i) {
        engine::FrameClock::Step(0.25f);
    }
    EXPECT_EQ(outcome.completions, 0);
    EXPECT_EQ(outcome.timeOuts, 1);
}

TEST_F(TaskTimeOut, WithoutCallbacksItOnlyBoundsTheWait) {
    engine::TaskCompletionSource<> never;
    auto race = AddTimeOut(never.GetTask(), 0.5f);
    engine::FrameClock::Step(0.25f);
    EXPECT_FALSE(race.IsCompleted());
    engine::FrameClock::Step(0.25f);
    EXPECT_TRUE(race.IsCompleted());
    // A time-out ends the race normally rather than as a failure, so a caller without callbacks
    // cannot tell it from a completion by the fault state.
    EXPECT_FALSE(race.IsFaulted());
}

TEST_F(TaskTimeOut, ThrowingCallbackFailsTheRace) {
    engine::TaskCompletionSource<> never;
    auto race = AddTimeOut(never.GetTask(), 0.0f, [] { throw std::runtime_error("callback"); });
    // The exception is stored in the race's task and does not escape from the frame step. A
    // time-out of 0 makes this first step the one that runs the callback.
    engine::FrameClock::Step(0.1f);
    EXPECT_TRUE(race.IsFaulted());
}

}  // namespace
