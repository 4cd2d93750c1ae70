/*
 * Drives CooldownActivator and SingleActivator by hand, with no real time passing. Begin hands
 * over a listener, ProcessUpdate advances the cooldown by the given seconds, and End stops further
 * firing. The Listener counts activations and decides whether each action completes at once, stays
 * open or fails, which lets a test place calls before, during and after an action.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "CombatFixture.h"
#include "kit/combat/Activator.h"
#include "kit/combat/CooldownActivator.h"
#include "platform/core/Console.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"
#include "support/ProcessState.h"

namespace {

using namespace Orvane;
using CombatTest::FakeStat;

// Counts activations; while `hold` is set each action stays running until the test ends it.
class Listener final : public IActivatorListener {
public:
    // The call is counted before the outcome is chosen, so failed actions count too, and fail
    // takes precedence over hold.
    engine::Task<> OnActivate() override {
        ++calls;
        if (fail) {
            return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("action failed")));
        }
        if (!hold) {
            return engine::CompletedTask();
        }
        pending.emplace_back();
        return pending.back().GetTask();
    }
    void FinishAll() {
        // The sources are moved out before any is completed. If a completion leads back into
        // OnActivate, the new source then lands in the emptied member and not in the vector being
        // walked.
        auto finishing = std::move(pending);
        pending.clear();
        for (auto& source : finishing) source.SetResult();
    }

    int calls = 0;
    bool hold = false;
    bool fail = false;
    std::vector<engine::TaskCompletionSource<>> pending;
};

class Activators : public testsupport::ProcessTest {
protected:
    // Hand-driven clock: `count` steps of `delta` seconds.
    static void Step(IActivator& activator, int count, float delta = 0.25f) {
        // Quarter seconds add up exactly in binary, so four default steps make precisely the 1.0 s
        // cooldown used below.
        for (int i = 0; i < count; ++i) activator.ProcessUpdate(delta);
    }

    // Activators see later changes to this object's value, so a test can alter the speed after
    // construction.
    FakeStat speed{"speed", 1.0f};
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(Activators, CooldownCountsFromTheEndOfTheAction) {
    CooldownActivator activator(speed, 1.0f);
    listener->hold = true;
    activator.Begin(listener);
    EXPECT_EQ(listener->calls, 1);
    Step(activator, 10);  // the action is still running: no cooldown yet
    EXPECT_EQ(listener->calls, 1);

    listener->hold = false;
    listener->FinishAll();
    Step(activator, 3);
    EXPECT_EQ(listener->calls, 1);
    // Three steps reach 0.75 s and the fourth completes 1.0 s. With hold off the action ends at
    // once, so the next cooldown starts right there and four more steps fire again.
    Step(activator, 1);
    EXPECT_EQ(listener->calls, 2);
    Step(activator, 4);
    EXPECT_EQ(listener->calls, 3);
}

TEST_F(Activators, BeginWhileActiveOnlyReplacesTheListener) {
    CooldownActivator activator(speed, 1.0f);
    auto other = std::make_shared<Listener>();
    activator.Begin(listener);
    activator.Begin(other);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(other->calls, 0);
    // The first listener's activation started the cooldown; the one that fires when it ends goes
    // to the replacement.
    Step(activator, 4);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(other->calls, 1);
}

TEST_F(Activators, BeginDuringACooldownWaitsForItAndAfterItFiresAtOnce) {
    CooldownActivator activator(speed, 1.0f);
    activator.Begin(listener);
    activator.End();
    Step(activator, 2);
    // End did not reset the cooldown: the two idle steps count, so two more are enough.
    activator.Begin(listener);
    EXPECT_EQ(listener->calls, 1);
    Step(activator, 1);
    EXPECT_EQ(listener->calls, 1);
    Step(activator, 1);
    EXPECT_EQ(listener->calls, 2);

    activator.End();
    Step(activator, 8);  // the cooldown runs out while idle: no fire
    EXPECT_EQ(listener->calls, 2);
    activator.Begin(listener);
    EXPECT_EQ(listener->calls, 3);
}

TEST_F(Activators, EndDuringTheActionLetsItFinishThenWaitsIdle) {
    CooldownActivator activator(speed, 1.0f);
    listener->hold = true;
    activator.Begin(listener);
    activator.End();
    listener->FinishAll();
    listener->hold = false;
    // Two seconds pass, longer than the cooldown, so the next Begin can fire immediately.
    Step(activator, 8);
    EXPECT_EQ(listener->calls, 1);
    activator.Begin(listener);
    EXPECT_EQ(listener->calls, 2);
}

TEST_F(Activators, SpeedStatScalesTheCooldownClockAtEveryStep) {
    CooldownActivator activator(speed, 1.0f);
    speed.value = 2.0f;
    activator.Begin(listener);
    Step(activator, 2);  // 0.5 s of steps at speed 2
    EXPECT_EQ(listener->calls, 2);

    speed.value = 0.0f;
    // At speed 0 the clock stands still. The full four steps are needed afterwards, so nothing was
    // gained meanwhile.
    Step(activator, 100);
    EXPECT_EQ(listener->calls, 2);
    speed.value = 1.0f;
    Step(activator, 4);
    EXPECT_EQ(listener->calls, 3);
}

TEST_F(Activators, AFailedActionStopsTheActivatorAndIsLogged) {
    engine::ConsoleCapture console;
    CooldownActivator activator(speed, 1.0f);
    listener->fail = true;
    activator.Begin(listener);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "action failed"));
    listener->fail = false;
    // The failure is permanent for this activator: neither time, End nor a new Begin brings it
    // back, even with a listener that would now succeed.
    Step(activator, 20);
    activator.End();
    activator.Begin(listener);
    EXPECT_EQ(listener->calls, 1);
}

TEST_F(Activators, ActivatorDestroyedDuringTheActionIsNotTouchedWhenItEnds) {
    listener->hold = true;
    {
        // The inner scope destroys the activator while its action is open, so the completion below
        // arrives with no activator left.
        CooldownActivator activator(speed, 1.0f);
        activator.Begin(listener);
    }
    listener->FinishAll();
    EXPECT_EQ(listener->calls, 1);
}

TEST_F(Activators, SingleActivatorFiresOncePerBegin) {
    SingleActivator activator;
    listener->hold = true;
    activator.Begin(listener);
    activator.Begin(listener);  // does not wait for the first action
    EXPECT_EQ(listener->calls, 2);
    // There is no cooldown to run, so even a long update fires nothing. A null listener is
    // accepted and ignored.
    activator.ProcessUpdate(100.0f);
    activator.End();
    EXPECT_EQ(listener->calls, 2);
    listener->FinishAll();
    activator.Begin(nullptr);
    EXPECT_EQ(listener->calls, 2);
}

}  // namespace
