/*
 * Exercises coroutine tasks, completion sources, the frame clock that resumes delays, and the
 * WhenAll, WhenAny and Forget helpers built on them. A coroutine runs inside its call up to the
 * first unfinished await, then goes on inside whatever completes that await: SetResult,
 * SetException or a FrameClock step. The helper coroutines append to a log owned by the test, so
 * the order of its entries is the order of resumption. The clock and the time scale are static
 * state shared by the tests.
 */
#include "platform/core/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/TaskRuntime.h"
#include "platform/core/Time.h"
#include "support/ProcessState.h"

namespace {

using engine::FrameClock;
using engine::Task;
using engine::TaskCompletionSource;
using Log = std::vector<std::string>;

class TaskTest : public testsupport::ProcessTest {
protected:
};

// There is no catch here, so a failed or empty input rethrows at the co_await and makes the
// returned task fail too.
Task<int> AddOne(Task<int> input) { co_return (co_await input) + 1; }

// The task and the name are taken by value because the coroutine frame can outlive the caller's
// temporaries. The log is a reference and must outlive the frame. A value is logged as "name=7"
// and a failure as "name!boom", so a failed input does not fault the returned task.
Task<> Record(Task<int> input, Log& log, std::string name) {
    try {
        const int value = co_await input;
        log.push_back(name + "=" + std::to_string(value));
    } catch (const std::exception& error) {
        log.push_back(name + "!" + error.what());
    }
}

// Counts game time in seconds, which the time scale and the frame cap affect; WaitRealtime below
// counts real milliseconds, which they do not.
Task<> WaitDelay(float seconds, Log& log, std::string name) {
    co_await engine::Delay(seconds);
    log.push_back(name);
}

Task<> WaitRealtime(int milliseconds, Log& log, std::string name) {
    co_await engine::DelayRealtime(milliseconds);
    log.push_back(name);
}

// The gate decides when the failure happens: with a completed gate it is thrown within the call,
// with a pending one during the later resume.
Task<int> Throws(Task<> gate) {
    co_await gate;
    throw std::runtime_error("boom");
}

// Counts destructions so a test can see a frame freed without being resumed.
struct Tracker {
    // Points at a counter in the test, which must outlive the coroutine frame that holds the
    // tracker.
    int* destroyed;
    ~Tracker() { ++*destroyed; }
};

TEST_F(TaskTest, StartsEagerlyAndCompletesThroughCompletionSource) {
    TaskCompletionSource<int> source;
    bool started = false;
    // The frame reaches the captures through the closure object, so the lambda is kept in a named
    // variable that lives until the coroutine has finished. Calling a temporary capturing lambda
    // would leave the resumed body with a dangling closure.
    auto body = [&]() -> Task<int> {
        started = true;
        co_return co_await source.GetTask();
    };
    Task<int> task = body();
    EXPECT_TRUE(started);
    EXPECT_FALSE(task.IsCompleted());
    // Asking a pending task for its result throws instead of blocking.
    EXPECT_THROW(task.Result(), std::logic_error);
    Task<int> next = AddOne(task);
    // The whole chain finishes inside this call: the body resumes and completes with 41, which
    // resumes AddOne, which completes with 42.
    source.SetResult(41);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 41);
    EXPECT_EQ(next.Result(), 42);
}

TEST_F(TaskTest, ReadyTasksDoNotSuspend) {
    EXPECT_EQ(AddOne(Task<int>::FromResult(1)).Result(), 2);
    auto body = []() -> Task<> { co_await engine::CompletedTask(); };
    EXPECT_TRUE(body().IsCompleted());
    Task<int> failed = AddOne(Task<int>::FromException(std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_TRUE(failed.IsFaulted());
    // A default-constructed task has nothing that could complete it, so awaiting it fails with a
    // logic_error instead of suspending for good.
    Task<int> empty = AddOne(Task<int>());
    EXPECT_TRUE(empty.IsFaulted());
    EXPECT_THROW(empty.Result(), std::logic_error);
}

TEST_F(TaskTest, EveryAwaiterResumesInTheOrderItBeganToWait) {
    Log log;
    TaskCompletionSource<int> source;
    // The returned tasks are dropped at once, yet the suspended coroutines stay alive and log
    // later: a handle does not own the running frame.
    for (const char* name : {"a", "b", "c"}) Record(source.GetTask(), log, name);
    EXPECT_TRUE(log.empty());
    source.SetResult(7);
    EXPECT_EQ(log, (Log{"a=7", "b=7", "c=7"}));
    Record(source.GetTask(), log, "late");  // already completed: runs within the call
    EXPECT_EQ(log.back(), "late=7");
}

TEST_F(TaskTest, FailureIsStoredAndRethrownAtEveryAwaitAndByResult) {
    Log log;
    TaskCompletionSource<> gate;
    Task<int> failing = Throws(gate.GetTask());
    Record(failing, log, "a");
    Record(failing, log, "b");
    // Resumes Throws, whose exception is stored in its task; both waiters then receive it before
    // this call returns, and no exception leaves SetResult.
    gate.SetResult();
    EXPECT_EQ(log, (Log{"a!boom", "b!boom"}));
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_NE(failing.Exception(), nullptr);
    EXPECT_THROW(failing.Result(), std::runtime_error);
    Record(failing, log, "c");
    EXPECT_EQ(log.back(), "c!boom");
}

TEST_F(TaskTest, FailureBeforeTheFirstSuspensionFaultsTheTaskAtOnce) {
    // The gate is already complete, so the throw happens before Throws returns. The call itself
    // does not throw; the failure is found in the returned task.
    Task<int> task = Throws(engine::CompletedTask());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(TaskTest, CompletionSourceIgnoresRepeatedCompletion) {
    TaskCompletionSource<int> source;
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    // The forms without Try have no return value to report the refusal, so a late completion is
    // dropped silently and the stored 1 stays.
    source.SetResult(3);
    source.SetException(std::make_exception_ptr(std::runtime_error("late")));
    EXPECT_EQ(source.GetTask().Result(), 1);

    TaskCompletionSource<> failed;
    EXPECT_TRUE(failed.TrySetException(std::make_exception_ptr(std::runtime_error("first"))));
    EXPECT_FALSE(failed.TrySetResult());
    EXPECT_TRUE(failed.GetTask().IsFaulted());
}

TEST_F(TaskTest, CompletingAgainFromInsideAWaiterIsIgnored) {
    TaskCompletionSource<int> source;
    Log log;
    auto body = [&]() -> Task<> {
        const int value = co_await source.GetTask();
        // Here the source already holds 5 while "second" is still waiting its turn, so a 6
        // accepted now would reach that waiter.
        source.SetResult(value + 1);  // re-entrant: ignored, the others still see the first
        log.push_back("first=" + std::to_string(value));
    };
    body();
    Record(source.GetTask(), log, "second");
    source.SetResult(5);
    EXPECT_EQ(log, (Log{"first=5", "second=5"}));
}

TEST_F(TaskTest, WaiterMayDropTheLastHandleWhileBeingResumed) {
    Log log;
    auto source = std::make_unique<TaskCompletionSource<int>>();
    auto body = [&]() -> Task<> {
        const int value = co_await source->GetTask();
        // Destroys the source while its own SetResult is still on the call stack. The loop that
        // resumes the waiters therefore cannot rely on the source object, since "other" must still
        // receive 3.
        source.reset();
        log.push_back("got " + std::to_string(value));
    };
    body();
    Record(source->GetTask(), log, "other");
    source->SetResult(3);
    EXPECT_EQ(log, (Log{"got 3", "other=3"}));
}

TEST_F(TaskTest, ZeroAndNegativeDelaysCompleteAtTheNextResumeNeverWithinTheCall) {
    Log log;
    WaitDelay(0.0f, log, "zero");
    WaitDelay(-1.0f, log, "negative");
    WaitRealtime(0, log, "real zero");
    EXPECT_TRUE(log.empty());
    FrameClock::ResumeDue();  // same frame as the call: not yet
    EXPECT_TRUE(log.empty());
    // A step of zero seconds still begins a new frame, which is all these delays need. The
    // negative delay counts as zero: were it due earlier, it would be logged before "zero".
    FrameClock::Step(0.0f);
    EXPECT_EQ(log, (Log{"zero", "negative", "real zero"}));
}

TEST_F(TaskTest, DelayMadeAfterAdvanceCountsFromTheNextFrame) {
    Log log;
    // Advances the clock without resuming anything, as in the part of a frame before the delays
    // are served. This 0.5 s does not count towards the delay made after it, which needs the two
    // later steps of 0.25 s.
    FrameClock::Advance(0.5f);
    WaitDelay(0.5f, log, "made mid-frame");  // as from an update hook
    FrameClock::ResumeDue();
    EXPECT_TRUE(log.empty());
    FrameClock::Step(0.25f);
    EXPECT_TRUE(log.empty());
    FrameClock::Step(0.25f);
    EXPECT_EQ(log, (Log{"made mid-frame"}));
}

TEST_F(TaskTest, DelaysResumeInDueOrderWithTiesInCreationOrder) {
    Log log;
    WaitDelay(0.75f, log, "c");
    WaitDelay(0.25f, log, "a1");
    WaitRealtime(900, log, "b-real");
    WaitDelay(0.25f, log, "a2");
    // After this frame both clocks stand at 0.1 s. In the next, the 0.25 s delays need 0.15 s of
    // the capped 0.333 s, hence 45%, and the 900 ms one needs 0.8 s of the uncapped 1.0 s, hence
    // 80%. Comparing these fractions puts game and real time delays in one order.
    FrameClock::Step(0.1f);
    EXPECT_TRUE(log.empty());
    FrameClock::Step(
        1.0f);  // capped to 1/3 s: a1, a2 fall due 45% into the frame, b-real (real 1.0 s, uncapped) at 80%
    EXPECT_EQ(log, (Log{"a1", "a2", "b-real"}));
    FrameClock::Step(0.25f);  // 0.1 + 1/3 + 0.25 = 0.683
    EXPECT_EQ(log.size(), 3u);
    // Brings game time to about 0.783 s, past the 0.75 s that "c" waits for.
    FrameClock::Step(0.1f);
    EXPECT_EQ(log.back(), "c");
}

// A timed action stands in for a coroutine awaiting a Delay: it must take the same place among
// the delays due in one frame, wait out a paused game, and go with a reset.
TEST_F(TaskTest, CallAfterRunsWhereAnEqualDelayWouldResume) {
    Log log;
    WaitDelay(0.75f, log, "c");
    // Due at the same 0.25 s as the delay "a" but made before it, so the tie goes to the action.
    engine::CallAfter(0.25f, [&log] { log.push_back("action a"); });
    WaitDelay(0.25f, log, "a");
    WaitRealtime(900, log, "b-real");
    engine::CallAfter(0.1f, [&log] {
        log.push_back("action from a coroutine");
        // A delay begun while the clock is serving this frame waits for the next one, even at zero
        // seconds, so its entry appears only after the following Step.
        WaitDelay(0.0f, log, "waited in an action");
    });
    // A throwing action is logged and must not stop the rest: "b-real" is due after it in the same
    // frame and still runs.
    engine::CallAfter(0.3f, [] { throw std::runtime_error("boom"); });
    // Leaves 0.05 s on both clocks, so the 0.1 s action needs 0.05 of the next 0.333 s, which is
    // 15%, and the 900 ms delay needs 0.85 of 1.0 s.
    FrameClock::Step(0.05f);
    EXPECT_TRUE(log.empty());
    engine::ConsoleCapture console;
    FrameClock::Step(1.0f);  // capped to 1/3 s: due 15%, 60%, 60%, 75% (the throw), 85% into the frame
    EXPECT_EQ(log, (Log{"action from a coroutine", "action a", "a", "b-real"}));
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Delayed action failed: boom"));
    FrameClock::Step(0.0f);
    EXPECT_EQ(log.back(), "waited in an action");

    engine::Time::SetTimeScale(0.0f);
    engine::CallAfter(0.1f, [&log] { log.push_back("paused"); });
    // Five frames add 0.5 s of real time but no game time, so the log keeps the five entries it
    // had before the pause.
    for (int frame = 0; frame < 5; ++frame) FrameClock::Step(0.1f);
    EXPECT_EQ(log.size(), 5u);
    engine::Time::SetTimeScale(1.0f);
    FrameClock::Step(0.1f);
    EXPECT_EQ(log.back(), "paused");

    engine::CallAfter(0.1f, [&log] { log.push_back("reset"); });
    FrameClock::Reset();
    FrameClock::Step(0.2f);
    EXPECT_EQ(log.size(), 6u);  // neither the action nor "c" ran
}

TEST_F(TaskTest, ScaledDelayWaitsWhilePausedAndRealtimeDelayDoesNot) {
    Log log;
    engine::Time::SetTimeScale(0.0f);
    WaitDelay(0.2f, log, "scaled");
    WaitRealtime(200, log, "real");
    // Ten frames give 1.0 s of real time, well over the 200 ms, while game time stands still.
    for (int frame = 0; frame < 10; ++frame) FrameClock::Step(0.1f);
    EXPECT_EQ(log, (Log{"real"}));
    engine::Time::SetTimeScale(2.0f);
    // At scale 2 this 0.1 s frame adds 0.2 s of game time, just what the scaled delay needs.
    FrameClock::Step(0.1f);
    EXPECT_EQ(log, (Log{"real", "scaled"}));
}

TEST_F(TaskTest, CoroutineResumedByTheClockMayWaitAgainAndCompleteOthers) {
    Log log;
    TaskCompletionSource<int> source;
    Record(source.GetTask(), log, "listener");
    auto loop = [&]() -> Task<> {
        for (int round = 0; round < 3; ++round) {
            co_await engine::Delay(0.0f);
            log.push_back("round " + std::to_string(round));
        }
        // Completes the source from a coroutine that the clock is resuming, so the listener runs
        // nested in the same Step and logs right after "round 2".
        source.SetResult(9);
    };
    loop();
    FrameClock::Step(0.1f);
    EXPECT_EQ(log, (Log{"round 0"}));  // the next Delay(0) waits for the next frame
    FrameClock::Step(0.1f);
    FrameClock::Step(0.1f);
    EXPECT_EQ(log, (Log{"round 0", "round 1", "round 2", "listener=9"}));
}

TEST_F(TaskTest, ResetDestroysSuspendedFramesWithoutResumingThem) {
    int destroyed = 0;
    Log log;
    TaskCompletionSource<int> source;
    auto onSource = [&]() -> Task<> {
        // A local of the coroutine lives in its frame, so its destructor runs when the frame is
        // freed, even though the code after the co_await does not.
        Tracker tracker{&destroyed};
        co_await source.GetTask();
        log.push_back("resumed");
    };
    auto onDelay = [&]() -> Task<> {
        Tracker tracker{&destroyed};
        co_await engine::Delay(0.1f);
        log.push_back("resumed");
    };
    Task<> a = onSource();
    Task<> b = onDelay();
    Task<int> chained = AddOne(source.GetTask());
    FrameClock::Reset();
    EXPECT_EQ(destroyed, 2);
    source.SetResult(1);  // the destroyed waiters removed themselves
    FrameClock::Step(1.0f);
    EXPECT_TRUE(log.empty());
    // The handles remain usable after their frames are gone. Their tasks stay pending and are not
    // marked as failed by the reset.
    EXPECT_FALSE(a.IsCompleted());
    EXPECT_FALSE(b.IsCompleted());
    EXPECT_FALSE(chained.IsCompleted());
}

TEST_F(TaskTest, ResetFromInsideAResumedCoroutineDropsTheRest) {
    int destroyed = 0;
    Log log;
    auto resetter = [&]() -> Task<> {
        co_await engine::Delay(0.1f);
        log.push_back("resetting");
        // The running coroutine is spared by its own reset and goes on to its end. The other one,
        // due in this same frame, is freed without being resumed.
        FrameClock::Reset();
        log.push_back("still running");
    };
    auto sameFrame = [&]() -> Task<> {
        Tracker tracker{&destroyed};
        co_await engine::Delay(0.1f);
        log.push_back("must not run");
    };
    Task<> first = resetter();
    Task<> second = sameFrame();
    FrameClock::Step(0.2f);
    EXPECT_EQ(log, (Log{"resetting", "still running"}));
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(destroyed, 1);
    // The reset happened inside Step, and the rest of that Step must not count its frame again.
    EXPECT_EQ(engine::Time::FrameCount(), 0);
}

TEST_F(TaskTest, FramesAreFreedWhenTheyFinishOrAreReset) {
    TaskCompletionSource<int> source;
    Log log;
    for (int i = 0; i < 20; ++i) AddOne(source.GetTask());
    // Makes delays of 0, 0.1, 0.2, 0.3 and 0.4 s. With the 20 AddOne frames that gives 25, which
    // leaves no room for a frame belonging to Delay itself.
    for (int i = 0; i < 5; ++i) WaitDelay(0.1f * static_cast<float>(i), log, "d");
    EXPECT_EQ(engine::detail::LiveFrameCount(), 25u);
    source.SetResult(1);
    // Serves the delays up to 0.2 s, leaving the frames for 0.3 and 0.4 s; the 20 others ended
    // with SetResult.
    FrameClock::Step(0.25f);
    EXPECT_EQ(engine::detail::LiveFrameCount(), 2u);
    FrameClock::Reset();
    EXPECT_EQ(engine::detail::LiveFrameCount(), 0u);
}

TEST_F(TaskTest, WhenAllAnswersResultsInInputOrder) {
    TaskCompletionSource<int> first, second;
    Task<std::vector<int>> all =
        engine::WhenAll(std::vector<Task<int>>{first.GetTask(), second.GetTask(), Task<int>::FromResult(3)});
    second.SetResult(2);
    EXPECT_FALSE(all.IsCompleted());
    first.SetResult(1);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    // With no inputs there is nothing to wait for, so both overloads answer at once.
    EXPECT_TRUE(engine::WhenAll(std::vector<Task<int>>{}).IsCompleted());
    EXPECT_TRUE(engine::WhenAll(std::vector<Task<>>{}).IsCompleted());
}

TEST_F(TaskTest, WhenAllFailsAsSoonAsOneInputFails) {
    TaskCompletionSource<> pending, failing, late;
    Task<> all = engine::WhenAll({pending.GetTask(), failing.GetTask(), late.GetTask()});
    failing.SetException(std::make_exception_ptr(std::runtime_error("first failure")));
    ASSERT_TRUE(all.IsFaulted());
    // The combined task has already failed while two inputs were open. Their later completions,
    // one failure and one success, must neither replace the stored exception nor complete it
    // again.
    late.SetException(std::make_exception_ptr(std::runtime_error("second failure")));
    pending.SetResult();
    try {
        all.Result();
        FAIL() << "expected the failure";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "first failure");
    }

    TaskCompletionSource<int> never;
    Task<std::vector<int>> typed =
        engine::WhenAll(std::vector<Task<int>>{never.GetTask(), Throws(engine::CompletedTask())});
    EXPECT_TRUE(typed.IsFaulted());
    // An empty task counts as a failed input, so the combined task does not wait on it for good.
    EXPECT_TRUE(engine::WhenAll({Task<>()}).IsFaulted());
}

TEST_F(TaskTest, WhenAnyAnswersTheIndexOfTheFirstToFinish) {
    TaskCompletionSource<int> a, b;
    Task<std::size_t> any = engine::WhenAny(std::vector<Task<int>>{a.GetTask(), b.GetTask()});
    EXPECT_FALSE(any.IsCompleted());
    // WhenAny answers which input finished, not how: the result is index 1, and the failure of "b"
    // is not rethrown from it.
    b.SetException(std::make_exception_ptr(std::runtime_error("b failed")));  // a failure also finishes
    a.SetResult(1);
    EXPECT_EQ(any.Result(), 1u);

    Task<> delay = engine::Delay(1.0f);
    TaskCompletionSource<> done;
    done.SetResult();
    // Inputs 1 and 2 are both complete at the call, and the lower index wins; the pending delay at
    // 0 is passed over.
    EXPECT_EQ(engine::WhenAny({delay, done.GetTask(), engine::CompletedTask()}).Result(), 1u);
    // With no inputs there is no index to answer, so this fails where WhenAll succeeds.
    EXPECT_TRUE(engine::WhenAny(std::vector<Task<>>{}).IsFaulted());
}

TEST_F(TaskTest, WhenAnyRacesATaskAgainstADelay) {
    TaskCompletionSource<> never;
    Task<std::size_t> race = engine::WhenAny({never.GetTask(), engine::Delay(1.0f)});
    // Each 0.25 s step is below the 1/3 s cap and counts in full: three give 0.75 s and the fourth
    // reaches exactly 1.0 s.
    for (int frame = 0; frame < 3; ++frame) FrameClock::Step(0.25f);
    EXPECT_FALSE(race.IsCompleted());
    FrameClock::Step(0.25f);
    EXPECT_EQ(race.Result(), 1u);
}

TEST_F(TaskTest, ForgetLogsAnUnobservedFailureAndNeverRethrows) {
    engine::ConsoleCapture capture;
    TaskCompletionSource<> gate;
    engine::Forget(Throws(gate.GetTask()), "Loading level");
    // Throws an int, which has no what() text, so the log line must say "unknown exception".
    // Without a label it also shows the default prefix.
    auto throwsInt = [](Task<> wait) -> Task<> {
        co_await wait;
        throw 42;
    };
    engine::Forget(throwsInt(gate.GetTask()));
    engine::Forget(engine::CompletedTask(), "fine");
    // An empty task is accepted and logs nothing, unlike awaiting one, which fails.
    engine::Forget(Task<>());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    // Both forgotten tasks wait on this gate, so both failures are logged here and neither leaves
    // the call.
    gate.SetResult();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Loading level: boom"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Unobserved task failure: unknown exception"));
    // An already failed task is reported at once.
    engine::Forget(Task<int>::FromException(std::make_exception_ptr(std::runtime_error("old"))), "old");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3u);
}

// No reset afterwards: the frame waits on a source only it holds, and is freed at process exit.
TEST(TaskExitTest, FrameLeftSuspendedAtExit) {
    auto orphan = []() -> Task<> {
        TaskCompletionSource<> own;
        co_await own.GetTask();
    };
    EXPECT_FALSE(orphan().IsCompleted());
}

TEST(FrameClockTest, CapsTheDeltaAndScalesGameTime) {
    // This test uses no fixture, so it resets the clock itself; the totals below count from zero.
    FrameClock::Reset();
    FrameClock::Step(1.0f);
    // The cap limits the unscaled delta and game time, while the real time clock takes the full
    // 1.0 s.
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(engine::Time::RealtimeSinceStart(), 1.0f);
    engine::Time::SetTimeScale(0.5f);
    FrameClock::Step(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::TimeSinceStart(), 1.0f / 3.0f + 0.1f);
    engine::Time::SetTimeScale(-3.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // A negative or infinite step adds no time but still counts as a frame: real time stays at 1.0
    // + 0.2 s, and the count reaches 4.
    FrameClock::Step(-1.0f);
    FrameClock::Step(std::numeric_limits<float>::infinity());
    EXPECT_EQ(engine::Time::UnscaledDeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::RealtimeSinceStart(), 1.2f);
    EXPECT_EQ(engine::Time::FrameCount(), 4);
    FrameClock::Reset();
    EXPECT_EQ(engine::Time::FrameCount(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Time::TimeSinceStart(), 0.0f);
}

}  // namespace
