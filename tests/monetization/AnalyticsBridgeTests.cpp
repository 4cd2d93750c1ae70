/*
 * Drives the Firebase, console and Kochava analytics bridges and checks what reaches the other
 * side. Firebase calls are recorded by FirebaseAnalytics and compared as JSON text, the console
 * bridge is compared by its log lines, and Kochava by the state of its tracker and the absence of
 * further lines. The recorder and the scripts that choose an answer are static, so a script has to
 * be set before the Initialize it should affect, and recorded calls have to be reset between
 * cases.
 */
#include <memory>
#include <string>
#include <vector>

#include "MonetizationTestSupport.h"
#include "monetization/ConsoleAnalyticsBridge.h"
#include "monetization/FirebaseAnalyticsBridge.h"
#include "monetization/KochavaBridge.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"

namespace {

using namespace MonetizationTests;
using namespace Orvane;
using engine::FirebaseAnalytics;
using Orvane::Internal::ConsoleAnalyticsBridge;
using Orvane::Internal::FirebaseAnalyticsBridge;
using Orvane::Internal::KochavaBridge;
using Strings = std::vector<std::string>;

class AnalyticsBridges : public MonetizationTest {
protected:
    static Strings FirebaseCalls() {
        Strings calls;
        for (const auto& call : FirebaseAnalytics::Calls()) {
            calls.push_back(engine::DumpJson(call));
        }
        return calls;
    }
};

TEST_F(AnalyticsBridges, FirebaseSendsEachEventInTheFormOfItsParameters) {
    // One parameter goes out as "parameter" and keeps its width: 3 and true are int32, 1 << 40 is
    // int64. Two or more go out as "parameters", where integers and bools are widened, so the 2
    // beside "s" is an int64. Floats become doubles in both forms.
    const struct {
        AnalyticsParameters parameters;
        std::string sent;
    } cases[] = {
        {{}, R"({"call":"LogEvent","name":"e"})"},
        {{{"flag", true}}, R"({"call":"LogEvent","name":"e","parameter":{"name":"flag","int32":1}})"},
        {{{"flag", false}}, R"({"call":"LogEvent","name":"e","parameter":{"name":"flag","int32":0}})"},
        {{{"n", 3}}, R"({"call":"LogEvent","name":"e","parameter":{"name":"n","int32":3}})"},
        {{{"n", std::int64_t{1} << 40}},
         R"({"call":"LogEvent","name":"e","parameter":{"name":"n","int64":1099511627776}})"},
        {{{"half", 0.5f}}, R"({"call":"LogEvent","name":"e","parameter":{"name":"half","double":0.5}})"},
        {{{"s", "x"}}, R"({"call":"LogEvent","name":"e","parameter":{"name":"s","string":"x"}})"},
        {{{"n", 2}, {"s", "x"}},
         R"({"call":"LogEvent","name":"e","parameters":[{"name":"n","int64":2},{"name":"s","string":"x"}]})"},
        {{{"b", true}, {"half", 0.5f}, {"d", 2.25}},
         R"({"call":"LogEvent","name":"e","parameters":[{"name":"b","int64":1},{"name":"half","double":0.5},{"name":"d","double":2.25}]})"},
    };
    FirebaseAnalyticsBridge bridge;
    engine::ConsoleCapture console;
    for (const auto& c : cases) {
        // Without it the calls of earlier cases would be part of the comparison.
        FirebaseAnalytics::Reset();
        bridge.LogEvent("e", c.parameters);
        EXPECT_EQ(FirebaseCalls(), Strings{c.sent});
    }
}

TEST_F(AnalyticsBridges, FirebaseScreensAndAdRevenue) {
    FirebaseAnalyticsBridge bridge;
    engine::ConsoleCapture console;
    bridge.LogScreen("level_scene");
    bridge.LogScreen(std::nullopt);
    bridge.LogAdRevenue(AdNetwork::AppLovin, "Pangle", 0.0125, "USD", AdFormat::RewardedInterstitial, "unit-1",
                        {{"level", 3}});
    // Pangle as a network is sent as "Others", though as a source it keeps its name. The format
    // number 9 on the next call also becomes "Others".
    bridge.LogAdRevenue(AdNetwork::Pangle, "Pangle", 1.0, "EUR", AdFormat::AppOpen, "u", {});
    bridge.LogAdRevenue(AdNetwork::IronSource, "x", 1.0, "EUR", static_cast<AdFormat>(9), "u", {});
    bridge.LogAdRevenue(AdNetwork::AdMob, "AdMob", 1.0, "USD", AdFormat::Banner, "u", {});
    bridge.SetEnabled(false);
    // The value is pasted without quotes because it is a JSON number, and it has to be written as
    // DumpJson prints it: "1.0", not "1".
    const auto impression = [](std::string platform, std::string source, std::string unit, std::string format,
                               std::string value, std::string currency) {
        return R"({"call":"LogEvent","name":"ad_impression","parameters":[{"name":"ad_platform","string":")" +
               platform + R"("},{"name":"ad_source","string":")" + source + R"("},{"name":"ad_unit_name","string":")" +
               unit + R"("},{"name":"ad_format","string":")" + format + R"("},{"name":"value","double":)" + value +
               R"(},{"name":"currency","string":")" + currency + R"("}]})";
    };
    EXPECT_EQ(
        FirebaseCalls(),
        (Strings{
            R"({"call":"LogEvent","name":"screen_view","parameter":{"name":"screen_name","string":"level_scene"}})",
            R"({"call":"LogEvent","name":"screen_view"})",
            impression("AppLovin", "Pangle", "unit-1", "Rewarded Interstitial", "0.0125", "USD"),
            impression("Others", "Pangle", "u", "App Open", "1.0", "EUR"),
            impression("IronSource", "x", "u", "Others", "1.0", "EUR"),
            R"({"call":"SetAnalyticsCollectionEnabled","enabled":false})"}))
        << "AdMob revenue is never sent; extra parameters are not sent";
}

TEST_F(AnalyticsBridges, FirebaseReadinessIsCheckedOnceForEveryBridge) {
    for (const auto answer : {engine::FirebaseApp::Answer::Available, engine::FirebaseApp::Answer::Unavailable,
                              engine::FirebaseApp::Answer::Fail}) {
        // Readiness is held for the whole process, so without the reset the first answer would
        // also serve the later rounds. The script is set after it, so the reset cannot undo it.
        testsupport::ResetProcessState();
        engine::FirebaseApp::SetScript({answer, 0});
        FirebaseAnalyticsBridge first;
        FirebaseAnalyticsBridge second;
        // Both start before a step is taken, so the second bridge has to share the check begun by
        // the first; CheckCount stays 1.
        auto a = first.Initialize();
        auto b = second.Initialize();
        StepUntil(a, 5);
        ASSERT_TRUE(a.IsCompleted() && b.IsCompleted());
        // Fail ends as false, like Unavailable, and not as a faulted task.
        EXPECT_EQ(a.Result(), answer == engine::FirebaseApp::Answer::Available);
        EXPECT_EQ(b.Result(), a.Result());
        EXPECT_EQ(engine::FirebaseApp::CheckCount(), 1);
    }
}

TEST_F(AnalyticsBridges, ConsoleBridgeLines) {
    ConsoleAnalyticsBridge bridge;
    engine::ConsoleCapture console;
    auto ready = bridge.Initialize();
    // Has no effect on this bridge's output: the lines below are logged after it.
    bridge.SetEnabled(false);
    bridge.LogScreen("level_scene");
    bridge.LogScreen(std::nullopt);
    bridge.LogEvent("track_click", {{"button", "play"}, {"screen", "menu_scene"}});
    bridge.LogEvent("bare", {});
    bridge.LogEvent("kinds", {{"b", true}, {"i", -3}, {"l", std::int64_t{1} << 40}, {"f", 0.5f}, {"d", 2.25}});
    // The line names the network given as text, not the AdNetwork value, and leaves out the unit,
    // the currency and the extra parameters. A format without a name is printed as its number, 9.
    bridge.LogAdRevenue(AdNetwork::AppLovin, "Pangle", 0.0125, "USD", AdFormat::RewardedInterstitial, "unit",
                        {{"x", 1}});
    bridge.LogAdRevenue(AdNetwork::AppLovin, "Mintegral", 2.0, "USD", static_cast<AdFormat>(9), "unit", {});

    ASSERT_TRUE(ready.IsCompleted());
    EXPECT_TRUE(ready.Result());
    Strings lines;
    // Initialize and SetEnabled print nothing: seven log calls give seven lines.
    for (const auto& line : console.Lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Info);
        lines.push_back(line.text);
    }
    EXPECT_EQ(lines, (Strings{"screen=level_scene", "screen=", "[track_click] [button=play] [screen=menu_scene]",
                              "[bare]", "[kinds] [b=True] [i=-3] [l=1099511627776] [f=0.5] [d=2.25]",
                              "[network=Pangle] revenue=0.0125 format=RewardedInterstitial",
                              "[network=Mintegral] revenue=2 format=9"}));
}

TEST_F(AnalyticsBridges, KochavaStartsTheTrackerWithItsGuidAndSendsNothingElse) {
    engine::ConsoleCapture console;
    KochavaBridge bridge("app-guid");
    auto ready = bridge.Initialize();
    ASSERT_TRUE(ready.IsCompleted());
    EXPECT_TRUE(ready.Result()) << "ready at once";
    auto& tracker = engine::KochavaTracker::Instance();
    EXPECT_EQ(tracker.RegisteredAndroidAppGuid(), "app-guid");
    EXPECT_EQ(tracker.StartCount(), 1);
    bridge.LogEvent("e", {{"n", 1}});
    bridge.LogScreen("s");
    EXPECT_EQ(console.Lines().size(), 1u) << "only the tracker's start line";

    // A tracker that fails to start faults the task, where the Firebase bridge turns a failure
    // into false.
    engine::KochavaTracker::SetScript({engine::KochavaTracker::Answer::Fail, 0});
    EXPECT_TRUE(KochavaBridge("g").Initialize().IsFaulted());
}

}  // namespace
