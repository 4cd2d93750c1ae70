/*
 * Checks where a remote config value comes from and how it is converted, from the local defaults
 * up to the configuration assets. A manager reads from a fallback source until its primary has
 * started successfully, and a time-out ends the wait without ending the start itself. For the
 * Firebase source a fetch in one run becomes visible in the next, through a state file in the data
 * folder. The tests play several runs in one process by resetting the static SDK state between
 * them and leaving the files alone. Time moves only when a test steps the frame clock.
 */
#include <gtest/gtest.h>

#include "support/ProcessState.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigAssetDatabase.h"
#include "core/device/FirebaseInitializer.h"
#include "monetization/MonetizationConfigTypes.h"
#include "monetization/remote/BaseRemoteConfigManager.h"
#include "monetization/remote/FirebaseRemoteConfigBridge.h"
#include "monetization/remote/LocalRemoteConfigBridge.h"
#include "monetization/remote/RemoteConfigManagerBuilders.h"
#include "monetization/remote/RemoteConfigManagerConfigs.h"
#include "platform/core/Console.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "platform/sdk/FirebaseApp.h"
#include "platform/sdk/FirebaseRemoteConfig.h"

namespace {

using namespace Orvane;
using namespace Orvane::Internal;

// Looks at the task before each step, so one that is already complete costs no time. The default
// of 100 steps allows 10 s. True says that the task ended, not that it went well; tests ask
// IsFaulted() for that.
template <class TTask>
bool Finish(const TTask& task, int frames = 100) {
    for (int i = 0; i < frames && !task.IsCompleted(); ++i) engine::FrameClock::Step(0.1f);
    return task.IsCompleted();
}

// ---- local defaults --------------------------------------------------------------------------

enum class Kind { Ok, Cast, Format, Overflow };

// The outcome comes last and has a default, so rows that expect a successful read can leave it
// out.
struct Conversion {
    const char* name;
    RemoteConfigValue value;
    std::function<void(LocalRemoteConfigBridge&)> read;  // reads "k" and checks the value
    Kind outcome = Kind::Ok;
};

TEST(LocalRemoteConfigBridgeTest, ConvertsEachKindAsItsTableSays) {
    // The stored kind decides what can be read. A bool reads only as a bool, and an integer is
    // true only when it is 1. Text is true only when it spells "true" in any case, so "1" and
    // "yes" give false without an error. Text may become a number, but a stored int may not become
    // a double. Bad text is a format error, while 9223372036854775808, one more than a signed
    // 64-bit integer holds, is an overflow.
    const std::vector<Conversion> cases = {
        {"bool as bool", true, [](auto& b) { EXPECT_TRUE(b.GetBool("k")); }},
        {"bool as long", true, [](auto& b) { (void)b.GetLong("k"); }, Kind::Cast},
        {"bool as string", false, [](auto& b) { (void)b.GetString("k"); }, Kind::Cast},
        {"int 1 as bool", std::int32_t{1}, [](auto& b) { EXPECT_TRUE(b.GetBool("k")); }},
        {"int 2 as bool", std::int32_t{2}, [](auto& b) { EXPECT_FALSE(b.GetBool("k")); }},
        {"int as long", std::int32_t{-7}, [](auto& b) { EXPECT_EQ(b.GetLong("k"), -7); }},
        {"int as double", std::int32_t{7}, [](auto& b) { (void)b.GetDouble("k"); }, Kind::Cast},
        {"int as string", std::int32_t{-7}, [](auto& b) { EXPECT_EQ(b.GetString("k"), "-7"); }},
        {"long 1 as bool", std::int64_t{1}, [](auto& b) { EXPECT_TRUE(b.GetBool("k")); }},
        {"long as long", std::int64_t{1} << 40, [](auto& b) { EXPECT_EQ(b.GetLong("k"), std::int64_t{1} << 40); }},
        {"long as string", std::int64_t{1} << 40, [](auto& b) { EXPECT_EQ(b.GetString("k"), "1099511627776"); }},
        {"float as double", 2.5f, [](auto& b) { EXPECT_DOUBLE_EQ(b.GetDouble("k"), 2.5); }},
        {"float as string", 0.1f, [](auto& b) { EXPECT_EQ(b.GetString("k"), "0.1"); }},
        {"float as bool", 1.0f, [](auto& b) { (void)b.GetBool("k"); }, Kind::Cast},
        {"double as string", -2.5, [](auto& b) { EXPECT_EQ(b.GetString("k"), "-2.5"); }},
        {"double as long", 3.0, [](auto& b) { (void)b.GetLong("k"); }, Kind::Cast},
        {"text True", std::string("True"), [](auto& b) { EXPECT_TRUE(b.GetBool("k")); }},
        {"text tRUE", std::string("tRUE"), [](auto& b) { EXPECT_TRUE(b.GetBool("k")); }},
        {"text 1 as bool", std::string("1"), [](auto& b) { EXPECT_FALSE(b.GetBool("k")); }},
        {"text yes as bool", std::string("yes"), [](auto& b) { EXPECT_FALSE(b.GetBool("k")); }},
        {"text 42 as long", std::string("42"), [](auto& b) { EXPECT_EQ(b.GetLong("k"), 42); }},
        {"text 42 as double", std::string("42"), [](auto& b) { EXPECT_DOUBLE_EQ(b.GetDouble("k"), 42.0); }},
        {"text 42 as string", std::string("42"), [](auto& b) { EXPECT_EQ(b.GetString("k"), "42"); }},
        {"text 4.5 as long", std::string("4.5"), [](auto& b) { (void)b.GetLong("k"); }, Kind::Format},
        {"text 4.5 as double", std::string(" 4.5 "), [](auto& b) { EXPECT_DOUBLE_EQ(b.GetDouble("k"), 4.5); }},
        {"text 4,5 as double", std::string("4,5"), [](auto& b) { (void)b.GetDouble("k"); }, Kind::Format},
        {"text past 64 bits", std::string("9223372036854775808"), [](auto& b) { (void)b.GetLong("k"); },
         Kind::Overflow},
        {"text empty as long", std::string(""), [](auto& b) { (void)b.GetLong("k"); }, Kind::Format},
        {"empty value", std::monostate{}, [](auto& b) { (void)b.GetString("k"); }, Kind::Cast},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalRemoteConfigBridge bridge(
            std::make_shared<const RemoteConfigDefaults>(RemoteConfigDefaults{{"k", c.value}}));
        switch (c.outcome) {
            case Kind::Ok:
                c.read(bridge);
                break;
            case Kind::Cast:
                // Written out instead of EXPECT_THROW because the message matters too: a cast
                // error carries the key and nothing else. ADD_FAILURE() records a read that went
                // through without throwing.
                try {
                    c.read(bridge);
                    ADD_FAILURE() << "no cast error";
                } catch (const InvalidCastException& e) {
                    EXPECT_STREQ(e.what(), "k");
                }
                break;
            case Kind::Format:
                EXPECT_THROW(c.read(bridge), FormatException);
                break;
            case Kind::Overflow:
                EXPECT_THROW(c.read(bridge), OverflowException);
                break;
        }
    }
}

TEST(LocalRemoteConfigBridgeTest, AbsentKeysAreRefusedAndNarrowingKeepsTheLowBits) {
    auto manager = LocalRemoteConfigManager::Builder(nullptr).Build();
    EXPECT_THROW((void)manager->GetBool("missing"), std::out_of_range);

    LocalRemoteConfigManager::Builder builder(nullptr);
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits leaves 1: GetInt() neither throws nor
    // clamps. The values are text, so both reads also go through the text conversion.
    builder.Defaults = RemoteConfigDefaults{{"big", std::string("4294967297")}, {"ratio", std::string("0.25")}};
    manager = builder.Build();
    EXPECT_EQ(RemoteConfigManagerExtensions::GetInt(*manager, "big"), 1);
    EXPECT_FLOAT_EQ(RemoteConfigManagerExtensions::GetFloat(*manager, "ratio"), 0.25f);
}

// ---- the manager over scripted sources ------------------------------------------------------

class ScriptedBridge final : public IRemoteConfigBridge {
public:
    explicit ScriptedBridge(std::string answer) : answer(std::move(answer)) {}
    // Counts the call before it may throw. Without the throw, the task stays open until the test
    // sets a result on `start`, which lets a test read values while the start is still running.
    engine::Task<bool> Initialize() override {
        ++starts;
        if (throws) throw std::runtime_error("the source broke");
        return start.GetTask();
    }
    bool GetBool(std::string_view) override { return true; }
    // The length tells the sources apart: "primary" gives 7 and "fallback" 8. GetBool() and
    // GetDouble() answer the same for both and cannot show which one was read.
    std::int64_t GetLong(std::string_view) override { return static_cast<std::int64_t>(answer.size()); }
    double GetDouble(std::string_view) override { return 0.5; }
    std::string GetString(std::string_view) override { return answer; }

    std::string answer;
    engine::TaskCompletionSource<bool> start;
    bool throws = false;
    int starts = 0;
};

class RemoteConfigManagerTest : public testsupport::ProcessTest {
protected:
    // Both bridges must be declared before the manager, because members are initialized in order
    // and the manager is built from them.
    std::shared_ptr<ScriptedBridge> primary = std::make_shared<ScriptedBridge>("primary");
    std::shared_ptr<ScriptedBridge> fallback = std::make_shared<ScriptedBridge>("fallback");
    BaseRemoteConfigManager manager{primary, fallback};
};

TEST_F(RemoteConfigManagerTest, ReadsTheFallbackUntilThePrimaryHasStarted) {
    EXPECT_EQ(manager.GetString("k"), "fallback");  // before Initialize
    auto task = manager.Initialize(5.0f);
    EXPECT_EQ(manager.GetString("k"), "fallback");  // during the start
    EXPECT_FALSE(task.IsCompleted());
    // No frame is stepped between this line and the checks, so the manager's task completes and
    // the source changes within this call.
    primary->start.SetResult(true);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(manager.GetString("k"), "primary");
    EXPECT_EQ(manager.GetLong("k"), 7);

    // Every call awaits the first run; its time-out stands.
    auto again = manager.Initialize(0.0f);
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(primary->starts, 1);
}

TEST_F(RemoteConfigManagerTest, ATimeOutCompletesTheStartAndTheLateAnswerStillCounts) {
    auto task = manager.Initialize(1.0f);
    // Nine steps make 0.9 s, just short of the 1 s time-out. The three more allowed below reach
    // 1.2 s, so the wait must end close to its limit.
    for (int i = 0; i < 9; ++i) engine::FrameClock::Step(0.1f);
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(Finish(task, 3));
    EXPECT_EQ(manager.GetString("k"), "fallback");
    // The time-out ended only the waiting. An answer that arrives afterwards still switches the
    // manager over, so values can change in the middle of a run.
    primary->start.SetResult(true);
    EXPECT_EQ(manager.GetString("k"), "primary");
}

TEST_F(RemoteConfigManagerTest, AStartThatAnswersFalseOrFailsLeavesTheFallbackForTheRun) {
    primary->start.SetResult(false);
    auto task = manager.Initialize(1.0f);
    ASSERT_TRUE(Finish(task));
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(manager.GetString("k"), "fallback");

    engine::ConsoleCapture capture;
    auto broken = std::make_shared<ScriptedBridge>("primary");
    // This bridge throws before it has a task to return. The manager logs the error, completes its
    // own task without a fault and stays on the fallback.
    broken->throws = true;
    BaseRemoteConfigManager failing(broken, fallback);
    auto failed = failing.Initialize(1.0f);
    ASSERT_TRUE(Finish(failed));
    EXPECT_FALSE(failed.IsFaulted());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "the source broke"));
    EXPECT_EQ(failing.GetString("k"), "fallback");
}

// ---- the Firebase source over the SDK stand-in, across runs ----------------------------------

class FirebaseRemoteConfigTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        // The state file outlives NewRun(), so it has to be deleted here or values from an earlier
        // test would be activated. The source file plays the server's answer and is written afresh
        // for each test.
        std::filesystem::remove(engine::DataFolder::Get() / engine::FirebaseRemoteConfig::StateFileName);
        NewRun();
        WriteSource(R"({"greeting": "hello", "level_cap": 7})");
    }
    void TearDown() override {
        NewRun();
        ProcessTest::TearDown();
    }

    // What a new start of the program forgets.
    static void NewRun() {
        // Only memory is reset; the state and source files stay, and that is how one run hands its
        // fetched values to the next. Tests that script an answer do so after this call.
        engine::FrameClock::Reset();
        engine::FirebaseRemoteConfig::Reset();
        engine::FirebaseApp::Reset();
        FirebaseInitializer::ResetForTests();
    }

    static void WriteSource(const std::string& json) {
        std::filesystem::create_directories(engine::DataFolder::Get());
        std::ofstream(engine::DataFolder::Get() / engine::FirebaseRemoteConfig::SourceFileName) << json;
    }

    static void WriteState(const std::string& json) {
        std::filesystem::create_directories(engine::DataFolder::Get());
        std::ofstream(engine::DataFolder::Get() / engine::FirebaseRemoteConfig::StateFileName) << json;
    }

    // One run's service, started.
    std::shared_ptr<IRemoteConfigManager> StartRun() {
        FirebaseRemoteConfigManager::Builder builder(nullptr);
        // The defaults hold no "level_cap" and the source holds no "other", so these keys show
        // which of the two supplied the values. "greeting" is in both, and a fetched value
        // replaces the default.
        builder.Defaults = RemoteConfigDefaults{{"greeting", std::string("hi")}, {"other", std::string("x")}};
        auto manager = builder.Build();
        auto task = manager->Initialize(1.0f);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return the manager.
        EXPECT_TRUE(Finish(task));
        return manager;
    }
};

TEST_F(FirebaseRemoteConfigTest, ValuesFetchedInOneRunAreActivatedByTheNext) {
    auto first = StartRun();
    EXPECT_TRUE(std::static_pointer_cast<BaseRemoteConfigManager>(first)->IsInitialized());
    EXPECT_EQ(first->GetString("greeting"), "hi");  // seeded with the defaults; the fetch waits
    EXPECT_EQ(first->GetLong("level_cap"), 0);
    // The fetch goes on after the start has completed, and half a second of steps lets it finish.
    // Activation happens during a start, so the fetched "hello" has to wait for the next run.
    for (int i = 0; i < 5; ++i) engine::FrameClock::Step(0.1f);
    EXPECT_EQ(engine::FirebaseRemoteConfig::FetchCount(), 1);
    EXPECT_EQ(first->GetString("greeting"), "hi");  // fetched, not activated in this run

    NewRun();
    auto second = StartRun();
    EXPECT_EQ(second->GetString("greeting"), "hello");
    EXPECT_EQ(second->GetLong("level_cap"), 7);
    EXPECT_EQ(second->GetString("other"), "x");
}

TEST_F(FirebaseRemoteConfigTest, AnOfflineStartKeepsTheActivatedValuesAndOnlyLogsTheFailedFetch) {
    // Two runs are needed before going offline: the first fetches "hello" and the second activates
    // it. The failed fetch of the third must then neither drop the active value nor count as an
    // error.
    StartRun();
    for (int i = 0; i < 5; ++i) engine::FrameClock::Step(0.1f);
    NewRun();
    StartRun();  // activates "hello"
    for (int i = 0; i < 5; ++i) engine::FrameClock::Step(0.1f);

    NewRun();
    engine::FirebaseRemoteConfig::SetScript(
        {.fetch = engine::FirebaseRemoteConfig::Answer::Failure, .slowMilliseconds = 0, .source = {}});
    engine::ConsoleCapture capture;
    auto offline = StartRun();
    for (int i = 0; i < 5; ++i) engine::FrameClock::Step(0.1f);
    EXPECT_TRUE(std::static_pointer_cast<BaseRemoteConfigManager>(offline)->IsInitialized());
    EXPECT_EQ(offline->GetString("greeting"), "hello");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Remote config fetch failed: no connection"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(engine::FirebaseRemoteConfig::DefaultInstance().Info().LastFetchStatus, engine::LastFetchStatus::Failure);

    NewRun();  // and the run after that still has them
    EXPECT_EQ(StartRun()->GetString("greeting"), "hello");
}

TEST_F(FirebaseRemoteConfigTest, OnlyASuccessfulLastFetchIsActivated) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"success", "new"}, {"failure", "old"}, {"pending", "old"}};
    for (const auto& [status, expected] : cases) {
        SCOPED_TRACE(status);
        NewRun();
        // Writes the state as an earlier run might have left it, with "new" fetched and "old"
        // active. `has_fetched` is true in each case, so the status alone decides: "success" makes
        // "new" the active value, "failure" and "pending" keep "old".
        WriteState(R"({"last_fetch_status":")" + status +
                   R"(","has_fetched":true,"fetched":{"greeting":"new"},"active":{"greeting":"old"}})");
        auto manager = StartRun();
        EXPECT_EQ(manager->GetString("greeting"), expected);
        EXPECT_EQ(engine::FirebaseRemoteConfig::FetchCount(), 1);  // a new fetch starts either way
    }
}

TEST_F(FirebaseRemoteConfigTest, DamagedFilesNeverStopTheStart) {
    engine::ConsoleCapture capture;
    WriteState("{\"last_fetch_status\": ");  // a run that died while writing
    WriteSource("[1, 2]");                   // a server answer that is no object
    auto manager = StartRun();
    // These steps give the background fetch time to read the source and warn about it. Each
    // damaged file costs one warning, and the values stay at the defaults.
    for (int i = 0; i < 5; ++i) engine::FrameClock::Step(0.1f);
    EXPECT_TRUE(std::static_pointer_cast<BaseRemoteConfigManager>(manager)->IsInitialized());
    EXPECT_EQ(manager->GetString("greeting"), "hi");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "is unreadable"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "is not a JSON object"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(FirebaseRemoteConfigTest, SlowAndNeverAnsweringFetchesDoNotHoldTheStart) {
    for (auto answer : {engine::FirebaseRemoteConfig::Answer::Slow, engine::FirebaseRemoteConfig::Answer::Never}) {
        NewRun();
        // The slow answer takes 5 s against a start limited to 1 s. The manager still counts as
        // initialized, so the start does not wait for the fetch.
        engine::FirebaseRemoteConfig::SetScript({.fetch = answer, .slowMilliseconds = 5000, .source = {}});
        auto manager = StartRun();
        EXPECT_TRUE(std::static_pointer_cast<BaseRemoteConfigManager>(manager)->IsInitialized());
        EXPECT_EQ(manager->GetString("greeting"), "hi");
    }
}

TEST_F(FirebaseRemoteConfigTest, APlatformThatIsNotReadyLeavesTheLocalDefaults) {
    engine::FirebaseApp::SetScript({.answer = engine::FirebaseApp::Answer::Unavailable, .delayMilliseconds = 0});
    auto manager = StartRun();
    EXPECT_FALSE(std::static_pointer_cast<BaseRemoteConfigManager>(manager)->IsInitialized());
    EXPECT_EQ(manager->GetString("greeting"), "hi");
    // The key is in neither the defaults nor a started source. A started Firebase source gives 0
    // for such a key, whereas the local one throws, so the exception shows which source is
    // answering.
    EXPECT_THROW((void)manager->GetString("level_cap"), std::out_of_range);  // the local source's refusal
    EXPECT_EQ(engine::FirebaseRemoteConfig::FetchCount(), 0);

    FirebaseRemoteConfigBridge unstarted(nullptr);
    EXPECT_THROW((void)unstarted.GetString("greeting"), std::invalid_argument);
}

TEST_F(FirebaseRemoteConfigTest, ANeverAnsweringPlatformCheckTimesOutOnTheDefaults) {
    engine::FirebaseApp::SetScript({.answer = engine::FirebaseApp::Answer::Never, .delayMilliseconds = 0});
    FirebaseRemoteConfigManager::Builder builder(nullptr);
    builder.Defaults = RemoteConfigDefaults{{"greeting", std::string("hi")}};
    auto manager = builder.Build();
    auto task = manager->Initialize(1.0f);
    // Twelve steps make 1.2 s, enough for the 1 s time-out but not for a wait that ignores it.
    ASSERT_TRUE(Finish(task, 12));
    EXPECT_EQ(manager->GetString("greeting"), "hi");
}

// ---- configuration assets -------------------------------------------------------------------

using RemoteConfigAssetTest = testsupport::ProcessTest;

TEST_F(RemoteConfigAssetTest, TheBundledServiceStartsOnItsLocalDefaults) {
    FirebaseInitializer::ResetForTests();
    RegisterMonetizationConfigTypes();
    engine::ConsoleCapture capture;
    ConfigAssetDatabase database(std::filesystem::path(TANKS_ASSET_DIR) / "config");
    auto defaults = database.Load<ScriptableLocalRemoteConfigManagerConfig>("remote_config_defaults");
    ASSERT_NE(defaults, nullptr);
    ScriptableFirebaseRemoteConfigManagerConfig config;
    // The local configuration becomes the fallback, so the bundled values can be read before the
    // service starts.
    config.SetDefaultConfig(defaults);
    EXPECT_EQ(config.Service().ServiceName(), "Orvane.IRemoteConfigManager");
    EXPECT_TRUE(config.DependentServices().empty());

    auto initializer = config.CreateInitializer({});
    auto manager = initializer->Instance().Get<IRemoteConfigManager>();
    EXPECT_EQ(manager->GetString("config_version"), "1");  // before the start: the fallback
    auto task = initializer->Initialize();
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(manager->GetLong("config_version"), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(RemoteConfigAssetTest, TwoEntriesWithOneKeyFailTheStartUp) {
    RegisterMonetizationConfigTypes();
    ConfigAssetDatabase database(std::filesystem::path(TANKS_ASSET_DIR) / "config");
    auto json = engine::Json::parse(
        R"({"type": "ScriptableLocalRemoteConfigManagerConfig",
            "_entries": [{"_key": "a", "_value": "1"}, {"_key": "a", "_value": "2"}]})");
    auto local = std::dynamic_pointer_cast<ScriptableLocalRemoteConfigManagerConfig>(database.Read(json, "test"));
    ASSERT_NE(local, nullptr);
    // Reading the asset accepts the repeated key; it is refused when an initializer is created.
    // The Firebase configuration hits the same error through its default config, so the mistake
    // surfaces before any service has started.
    EXPECT_THROW((void)local->CreateInitializer({}), std::invalid_argument);
    ScriptableFirebaseRemoteConfigManagerConfig firebase;
    firebase.SetDefaultConfig(local);
    EXPECT_THROW((void)firebase.CreateInitializer({}), std::invalid_argument);

    // Replaces both repeated entries, after which the same config object works. The value is read
    // without calling Initialize(): a local manager has its defaults from the moment it is
    // created.
    local->SetEntries({{"flag", "TRUE"}});
    auto initializer = local->CreateInitializer({});
    EXPECT_TRUE(initializer->Instance().Get<IRemoteConfigManager>()->GetBool("flag"));
}

}  // namespace
