/*
 * Tests how BaseAnalyticsManager holds analytics calls until its back end is ready and what it
 * adds to them. Initialize waits for consent, then starts the bridge, and a start that answers
 * true releases the queued calls in order. The tests drive both steps by hand through FakeConsent
 * and BridgeScript, and read what arrived as text in bridge->calls. Completing a source runs what
 * waits on it at once, so frames are stepped just where time matters.
 */
#include <memory>
#include <string>
#include <vector>

#include "MonetizationTestSupport.h"
#include "monetization/BaseAnalyticsManager.h"
#include "monetization/NullConsentManager.h"
#include "platform/core/Console.h"

namespace {

using namespace MonetizationTests;
using Orvane::AdFormat;
using Orvane::AdNetwork;
using Orvane::AnalyticsParameters;
using Orvane::Internal::BaseAnalyticsManager;
using Strings = std::vector<std::string>;

// The bridge script is shared by the test and the FakeBridge that the manager owns, so answers and
// recorded calls stay reachable after the manager is destroyed.
class AnalyticsQueue : public MonetizationTest {
protected:
    void SetUp() override {
        MonetizationTest::SetUp();
        bridge = std::make_shared<BridgeScript>();
        consent = std::make_shared<FakeConsent>();
        manager = std::make_unique<BaseAnalyticsManager>(std::make_unique<FakeBridge>(bridge), consent);
    }

    // Three events under changing screens and global parameters.
    void LogThreeEvents() {
        manager->PushScreen("menu_scene");
        manager->LogEvent("first", {{"button", "play"}});
        manager->PushParameter("level", 3);
        manager->PushScreen("level_scene");
        manager->LogEvent("second", AnalyticsParameters());
        // Popped before the queue is delivered: a queue that read the parameters at delivery time
        // would lose level=3 from the second event.
        manager->PopParameter("level");
        manager->PopScreen();
        manager->LogEvent("third", {{"n", 1}});
    }

    std::shared_ptr<BridgeScript> bridge;
    std::shared_ptr<FakeConsent> consent;
    std::unique_ptr<BaseAnalyticsManager> manager;
};

TEST_F(AnalyticsQueue, CallsBeforeTheBackEndIsReadyArriveInOrderWithTheirStateOfThatTime) {
    LogThreeEvents();
    auto init = manager->Initialize(1.0f);
    EXPECT_TRUE(bridge->calls.empty()) << "the back end waits for consent";
    consent->source.SetResult();
    EXPECT_EQ(bridge->calls, Strings{"Initialize"});
    bridge->start.SetResult(true);
    // PopScreen reports the screen it uncovers, hence the second menu_scene. An event lists its
    // own parameters first, then the global ones, then the screen.
    EXPECT_EQ(bridge->calls, (Strings{"Initialize", "screen menu_scene", "first {button='play' screen='menu_scene'}",
                                      "screen level_scene", "second {level=3 screen='level_scene'}",
                                      "screen menu_scene", "third {n=1 screen='menu_scene'}"}));
    EXPECT_TRUE(init.IsCompleted() && !init.IsFaulted());

    manager->LogEvent("after", AnalyticsParameters());
    EXPECT_EQ(bridge->calls.back(), "after {screen='menu_scene'}") << "made at once once ready";
}

class AnalyticsQueueStart : public AnalyticsQueue, public ::testing::WithParamInterface<bool> {};

TEST_P(AnalyticsQueueStart, ABackEndThatRefusesOrFailsGetsNothingAndScreensStillPop) {
    const bool throws = GetParam();
    bridge->startThrows = throws;
    engine::ConsoleCapture console;
    LogThreeEvents();
    auto init = manager->Initialize(1.0f);
    consent->source.SetResult();
    if (!throws) {
        bridge->start.SetResult(false);
    }
    EXPECT_TRUE(init.IsCompleted() && !init.IsFaulted());
    manager->PushScreen("shop_dialog");
    manager->LogEvent("later", AnalyticsParameters());
    manager->LogAdRevenue(AdNetwork::AppLovin, "Pangle", 0.5, "USD", AdFormat::Rewarded, "unit");
    // The stack still holds menu_scene from LogThreeEvents with shop_dialog on top, so two pops
    // succeed and the third finds it empty.
    EXPECT_TRUE(manager->PopScreen());
    EXPECT_TRUE(manager->PopScreen());
    EXPECT_FALSE(manager->PopScreen());
    // The queued calls are dropped and later ones, revenue included, are not sent. A refusal logs
    // no error, a throw exactly one.
    EXPECT_EQ(bridge->calls, Strings{"Initialize"});
    EXPECT_EQ(console.Count(engine::LogLevel::Error), throws ? 1u : 0u);
    if (throws) {
        EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "no back end"));
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, AnalyticsQueueStart, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "StartThrows" : "StartAnswersFalse");
                         });

TEST_F(AnalyticsQueue, TheFirstTimeOutBoundsTheRunAndLateCallsWaitForTheBackEnd) {
    // Consent is answered first so that the time-out runs against the silent back end alone.
    consent->source.SetResult();
    auto init = manager->Initialize(1.0f);
    auto second = manager->Initialize(5.0f);
    EXPECT_EQ(StepUntil(init, 50), 10) << "1 s at 0.1 s a frame";
    EXPECT_TRUE(second.IsCompleted()) << "the second call shares the first run and its time-out";
    EXPECT_FALSE(init.IsFaulted());

    // The time-out ends the waiting, not the start: this event stays queued through 2 s more and
    // goes out once the bridge answers.
    manager->LogEvent("late", AnalyticsParameters());
    Step(20);
    EXPECT_EQ(bridge->calls, Strings{"Initialize"});
    bridge->start.SetResult(true);
    EXPECT_EQ(bridge->calls, (Strings{"Initialize", "late {}"}));
}

// FailsLate throws after the time-out has completed Initialize, so the task stays unfaulted and
// the error can be seen in the log alone.
enum class Consent { Answers, Fails, FailsLate, Never };

struct ConsentCase {
    const char* name;
    Consent consent;
    int frames;  // until Initialize completes
    bool faulted;
    bool backEndStarted;
};

class AnalyticsQueueConsent : public AnalyticsQueue, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(AnalyticsQueueConsent, ConsentStepAnsweringFailingOrNeverAnswering) {
    const ConsentCase& c = GetParam();
    engine::ConsoleCapture console;
    // The back end's answer is ready beforehand, which leaves consent as the one thing that
    // decides each case.
    bridge->start.SetResult(true);
    manager->LogEvent("queued", AnalyticsParameters());
    auto init = manager->Initialize(1.0f);
    if (c.consent == Consent::Answers) {
        consent->source.SetResult();
    } else if (c.consent == Consent::Fails) {
        consent->source.SetException(std::make_exception_ptr(std::runtime_error("consent broke")));
    }
    EXPECT_EQ(StepUntil(init, 50), c.frames);
    EXPECT_TRUE(init.IsCompleted());
    EXPECT_EQ(init.IsFaulted(), c.faulted);
    if (c.consent == Consent::FailsLate) {
        consent->source.SetException(std::make_exception_ptr(std::runtime_error("consent broke")));
        EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Analytics consent step failed: consent broke"));
    }
    // Neither a consent failure nor a time-out counts as consent: the bridge is not started and
    // the event is not sent.
    EXPECT_EQ(bridge->calls, (c.backEndStarted ? Strings{"Initialize", "queued {}"} : Strings{}));
    EXPECT_EQ(consent->calls, 1);
    EXPECT_EQ(manager->Initialize(1.0f).IsFaulted(), c.faulted) << "later callers get the same outcome";
}

INSTANTIATE_TEST_SUITE_P(Consents, AnalyticsQueueConsent,
                         ::testing::Values(ConsentCase{"Answers", Consent::Answers, 0, false, true},
                                           ConsentCase{"Fails", Consent::Fails, 0, true, false},
                                           ConsentCase{"FailsLate", Consent::FailsLate, 10, false, false},
                                           ConsentCase{"Never", Consent::Never, 10, false, false}),
                         [](const ::testing::TestParamInfo<ConsentCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AnalyticsQueue, EventsCarryGlobalParametersAndTheTopScreenWithoutOverwritingTheirOwn) {
    consent->source.SetResult();
    auto init = manager->Initialize(1.0f);
    bridge->start.SetResult(true);
    bridge->calls.clear();

    manager->PushParameter("level", 4);
    manager->PushParameter("mode", 0);
    manager->PushParameter("level", 5);  // replaces in place
    // Its level clashes with a global parameter and wins; mode is missing and is added as 0. The
    // change is made to this map, so logging it again would carry mode as the event's own value.
    AnalyticsParameters own{{"level", "own"}, {"screen", "mine"}};
    manager->LogEvent("own", own);
    EXPECT_EQ(Describe(own), "level='own' screen='mine' mode=0") << "the caller's map is extended in place";
    manager->PushScreen("level_scene");
    manager->LogEvent("bare", AnalyticsParameters());
    // Revenue gets the global parameters but no screen, although level_scene is on top.
    manager->LogAdRevenue(AdNetwork::AppLovin, "Pangle", 0.25, "USD", AdFormat::Interstitial, "unit-1");
    EXPECT_TRUE(manager->PopParameter("mode"));
    EXPECT_FALSE(manager->PopParameter("mode"));
    // Popping the last screen tells the bridge that there is no screen; the failed pop after it
    // reports nothing.
    EXPECT_TRUE(manager->PopScreen());
    EXPECT_FALSE(manager->PopScreen());
    manager->LogEvent("none", AnalyticsParameters());

    EXPECT_EQ(bridge->calls, (Strings{"own {level='own' screen='mine' mode=0}", "screen level_scene",
                                      "bare {level=5 mode=0 screen='level_scene'}",
                                      "revenue Pangle 0.25 USD Interstitial unit-1 {level=5 mode=0}", "screen <none>",
                                      "none {level=5}"}));
}

// Disabling bypasses the queue, and the repeated call is not passed on. The manager does not
// filter events afterwards, so they still reach the bridge.
TEST_F(AnalyticsQueue, DisableReachesTheBackEndOnceAndAtOnce) {
    manager->DisableAnalytics();
    manager->DisableAnalytics();
    EXPECT_EQ(bridge->calls, Strings{"SetEnabled(false)"}) << "never queued, even before the start";
    auto init = manager->Initialize(1.0f);
    consent->source.SetResult();
    bridge->start.SetResult(true);
    manager->LogEvent("after", AnalyticsParameters());
    EXPECT_EQ(bridge->calls, (Strings{"SetEnabled(false)", "Initialize", "after {}"})) << "routing goes on";
}

TEST_F(AnalyticsQueue, AQueuedCallThatFailsIsLoggedAndTheRestStillArrive) {
    // The fake throws before it records the event, so bad is missing from the call list and shows
    // up in the error log.
    bridge->eventThatThrows = "bad";
    manager->LogEvent("one", AnalyticsParameters());
    manager->LogEvent("bad", AnalyticsParameters());
    manager->LogEvent("two", AnalyticsParameters());
    engine::ConsoleCapture console;
    auto init = manager->Initialize(1.0f);
    consent->source.SetResult();
    bridge->start.SetResult(true);
    EXPECT_EQ(bridge->calls, (Strings{"Initialize", "one {}", "two {}"}));
    EXPECT_TRUE(init.IsCompleted() && !init.IsFaulted());
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Analytics call failed: bad event"));

    manager->LogEvent("bad", AnalyticsParameters());  // made at once: the caller never sees the fault
    // One error per failed call: the first while the queue was emptied, the second on the direct
    // call.
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 2u);
}

TEST_F(AnalyticsQueue, AManagerGoneBeforeItsBackEndAnswersIsNotTouched) {
    auto init = manager->Initialize(1.0f);
    manager->LogEvent("queued", AnalyticsParameters());
    // Initialize is still waiting for consent here. The pending run must keep the bridge and the
    // queued call alive by itself, since both are used after the manager is gone.
    manager.reset();
    consent->source.SetResult();
    bridge->start.SetResult(true);
    EXPECT_EQ(bridge->calls, (Strings{"Initialize", "queued {}"}));
    EXPECT_TRUE(init.IsCompleted());
}

}  // namespace
