/*
 * Checks the path from JSON config text to running services: a config asset is loaded, asked for
 * its dependencies, built and, in most tests, started against scripted SDK classes. Small assets
 * are written to a temporary folder, while the last test reads the configuration under
 * TANKS_ASSET_DIR. Consent gates the analytics back ends, so tests decide when, or whether, it
 * answers and step frames to see what follows. The SDK classes and the current platform are
 * process-wide, so scripts and platform must be set before the code that reads them.
 */
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "MonetizationTestSupport.h"
#include "core/config/ConfigAssetDatabase.h"
#include "core/services/ScriptablePlatformServiceLocatorConfig.h"
#include "core/services/ScriptableServiceLocatorConfigImpl.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "core/services/ServiceStartup.h"
#include "monetization/AnalyticsManagerConfigs.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/IConsentManager.h"
#include "monetization/MonetizationConfigTypes.h"
#include "monetization/MultiAnalyticsManager.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"

namespace {

using namespace MonetizationTests;
using namespace Orvane;
using namespace Orvane::Internal;
namespace Ext = Orvane::ServiceLocatorExtensions;

// Hands a start-up exactly the configs it was given, so a test can run part of a larger
// configuration without the other services.
class ListConfig final : public IServiceLocatorConfig {
public:
    explicit ListConfig(std::vector<std::shared_ptr<IServiceConfig>> configs) : _configs(std::move(configs)) {}
    std::vector<std::shared_ptr<IServiceConfig>> Configs() const override { return _configs; }

private:
    std::vector<std::shared_ptr<IServiceConfig>> _configs;
};

// Turns a task's outcome into text for assertion messages: Result() rethrows the stored fault,
// whose message is returned, and the bracketed texts tell success from a task still running.
std::string FailureOf(const engine::Task<>& task) {
    try {
        task.Result();
    } catch (const std::exception& error) {
        return error.what();
    }
    return task.IsCompleted() ? "(succeeded)" : "(not completed)";
}

class AnalyticsConfig : public MonetizationTest {
protected:
    void SetUp() override {
        MonetizationTest::SetUp();
        RegisterMonetizationConfigTypes();
        // The process id and test name keep tests that run at the same time from overwriting each
        // other's asset files.
        _folder =
            std::filesystem::temp_directory_path() / ("monetization-config-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override {
        // The platform is static, and a failed ASSERT can leave a platform test before its own
        // reset, so it is put back here for the tests that follow.
        ScriptablePlatformServiceLocatorConfig::SetCurrentPlatform(RuntimePlatform::Desktop);
        std::filesystem::remove_all(_folder);
        MonetizationTest::TearDown();
    }
    std::shared_ptr<ScriptableServiceConfig> Load(const std::string& text) {
        // The temporary stream is destroyed, and so flushed and closed, at the end of this
        // statement, before the database reads the file. A further call replaces the text.
        std::ofstream(_folder / "asset.json") << text;
        ConfigAssetDatabase database(_folder);
        return database.Load<ScriptableServiceConfig>("asset");
    }
    std::filesystem::path _folder;
};

TEST_F(AnalyticsConfig, FanOutHandsEachChildItsOwnDependencies) {
    auto config = Load(R"({"type": "ScriptableMultiAnalyticsManagerConfig", "_configs": [
        {"type": "ScriptableFirebaseAnalyticsManagerConfig"},
        {"type": "ScriptableConsoleAnalyticsManagerConfig"},
        {"type": "ScriptableKochavaAnalyticsManagerConfig", "_androidGuid": "guid-a", "_iosGuid": " "}]})");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Service(), Type::Of<IAnalyticsManager>());
    // Three children but two dependencies: the console one asks for nothing, while Firebase and
    // Kochava each ask for consent.
    ASSERT_EQ(config->DependentServices().size(), 2u);
    EXPECT_EQ(*config->DependentServices()[0], Type::Of<IConsentManager>());
    EXPECT_EQ(*config->DependentServices()[1], Type::Of<IConsentManager>());
    EXPECT_TRUE(config->MissingPackages().empty());

    auto firebaseConsent = std::make_shared<FakeConsent>();
    auto kochavaConsent = std::make_shared<FakeConsent>();
    // Instances are matched to DependentServices() by position. Two separate fakes are passed so
    // that the counts below can show each child got its own: one fake handed to both would give 2
    // and 0.
    auto initializer = config->CreateInitializer({ServiceInstance(std::shared_ptr<IConsentManager>(firebaseConsent)),
                                                  ServiceInstance(std::shared_ptr<IConsentManager>(kochavaConsent))});
    auto multi = initializer->Instance().Get<MultiAnalyticsManager>();
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->Items().size(), 3u);
    engine::ConsoleCapture console;
    auto step = initializer->Initialize();
    // Both are asked before either has answered, so one child waiting for consent does not hold
    // back the other.
    EXPECT_EQ(firebaseConsent->calls, 1);
    EXPECT_EQ(kochavaConsent->calls, 1);
    firebaseConsent->source.SetResult();
    kochavaConsent->source.SetResult();
    StepUntil(step, 30);
    EXPECT_TRUE(step.IsCompleted() && !step.IsFaulted()) << FailureOf(step);
    EXPECT_EQ(engine::KochavaTracker::Instance().RegisteredAndroidAppGuid(), "guid-a");
}

TEST_F(AnalyticsConfig, BuildFailures) {
    // A blank and an absent _androidGuid give the same message, and a child's failure comes out of
    // the fan-out config with its text unchanged. The dependency count is right even for a config
    // that cannot be built.
    const struct {
        std::string asset;
        std::string message;
        std::size_t dependencies;
    } cases[] = {
        {R"({"type": "ScriptableKochavaAnalyticsManagerConfig", "_androidGuid": "  \t"})", "AndroidGuid is null", 1},
        {R"({"type": "ScriptableKochavaAnalyticsManagerConfig"})", "AndroidGuid is null", 1},
        {R"({"type": "ScriptableAppsFlyerAnalyticsManagerConfig", "_devKey": "k", "_appId": "a", "_isDebug": true})",
         "Missing packages: com.appsflyer.sdk", 1},
        {R"({"type": "ScriptableMultiAnalyticsManagerConfig", "_configs": [
             {"type": "ScriptableConsoleAnalyticsManagerConfig"}, {"type": "ScriptableAppsFlyerAnalyticsManagerConfig"}]})",
         "Missing packages: com.appsflyer.sdk", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        auto config = Load(c.asset);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->DependentServices().size(), c.dependencies);
        // The fill constructor copies one instance, so with more than one dependency the slots
        // would share a single fake. That is enough here, as the test starts no service.
        std::vector<ServiceInstance> services(
            c.dependencies, ServiceInstance(std::shared_ptr<IConsentManager>(std::make_shared<FakeConsent>())));
        try {
            auto initializer = config->CreateInitializer(services);
            (void)initializer->Instance();
            ADD_FAILURE() << "built";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    auto multi = Load(R"({"type": "ScriptableMultiAnalyticsManagerConfig"})");
    ASSERT_NE(multi, nullptr);
    EXPECT_TRUE(multi->DependentServices().empty()) << "no children, no dependencies";
}

// A whole start-up whose consent step never answers: every step still ends within the time-out,
// and the services are registered.
TEST_F(AnalyticsConfig, AStartUpWhoseConsentNeverAnswersEndsWithinTheTimeOut) {
    engine::MaxSdk::SetScript({engine::MaxSdk::Answer::Never, 0});
    std::ofstream(_folder / "services.json") << R"({"type": "ScriptableServiceLocatorConfigImpl",
        "_consentManager": {"type": "ScriptableAppLovinConsentManagerConfig"},
        "_analyticsManager": {"type": "ScriptableFirebaseAnalyticsManagerConfig"}})";
    ConfigAssetDatabase database(_folder);
    auto config = database.Load<ScriptableServiceLocatorConfig>("services");
    ASSERT_NE(config, nullptr);
    ServiceLocator locator;
    engine::ConsoleCapture console;
    auto startUp = Ext::ProvideWith(locator, *config);
    // Ten frames cover the whole start-up, so the analytics step adds no time on top of the
    // consent step it depends on.
    EXPECT_EQ(StepUntil(startUp, 50), 10) << "1 s at 0.1 s a frame";
    ASSERT_TRUE(startUp.IsCompleted() && !startUp.IsFaulted()) << FailureOf(startUp);
    auto analytics = Ext::Resolve<IAnalyticsManager>(locator);
    ASSERT_NE(analytics, nullptr);
    EXPECT_NE(Ext::Resolve<IConsentManager>(locator), nullptr);
    EXPECT_EQ(engine::FirebaseApp::CheckCount(), 0) << "no back end starts before consent";

    // The store's own wait is bounded the same way.
    auto storeWait = analytics->Initialize(1.0f);
    // No frame is stepped here: the call joins the run that has already timed out instead of
    // beginning another 1 s wait.
    EXPECT_TRUE(storeWait.IsCompleted());
    analytics->LogEvent("track_store", {{"item", "gold"}});
    EXPECT_TRUE(engine::FirebaseAnalytics::Calls().empty());

    // Consent answering late still lets the back end start and deliver what waited.
    engine::MaxSdk::SetScript({engine::MaxSdk::Answer::Success, 0});
    // This second SDK start gives the answer the first never did. The consent manager is still
    // listening, so its step completes and the held back end start goes ahead.
    engine::MaxSdk::InitializeSdk();
    Step(3);
    ASSERT_EQ(engine::FirebaseAnalytics::Calls().size(), 1u);
    EXPECT_EQ(engine::FirebaseAnalytics::Calls()[0]["name"], "track_store");
}

// The shipped start-up configuration names the consent and analytics services; both start with the
// stand-ins answering at once, and the analytics events reach the back end's log.
TEST_F(AnalyticsConfig, ShippedConfigurationStartsConsentAndAnalytics) {
    for (const auto platform : {RuntimePlatform::Desktop, RuntimePlatform::Android}) {
        // Clears what the previous platform's pass left in the Firebase log; without it the count
        // of 2 below would become 4.
        testsupport::ResetProcessState();
        ScriptablePlatformServiceLocatorConfig::SetCurrentPlatform(platform);
        ConfigAssetDatabase database(std::filesystem::path(TANKS_ASSET_DIR) / "config");
        engine::ConsoleCapture console;  // other subsystems' tags are not registered in this program
        auto config = database.Load<ScriptableServiceLocatorConfig>("services");
        ASSERT_NE(config, nullptr);
        // Taken while the chosen platform is still set, because switching back to Desktop first
        // could make both passes test the Desktop entries.
        const auto configs = config->Configs();
        ScriptablePlatformServiceLocatorConfig::SetCurrentPlatform(RuntimePlatform::Desktop);
        std::vector<std::shared_ptr<IServiceConfig>> ours;
        for (const auto& entry : configs) {
            if (entry->Service() == Type::Of<IAnalyticsManager>() || entry->Service() == Type::Of<IConsentManager>()) {
                ours.push_back(entry);
            }
        }
        ASSERT_EQ(ours.size(), 2u);
        ListConfig list(ours);
        ServiceLocator locator;
        auto startUp = Ext::ProvideWith(locator, list);
        StepUntil(startUp, 10);
        ASSERT_TRUE(startUp.IsCompleted() && !startUp.IsFaulted()) << FailureOf(startUp);
        EXPECT_TRUE(console.Contains(engine::LogLevel::Info, "Initialize Orvane.AppLovinConsentManager: "));
        EXPECT_TRUE(console.Contains(engine::LogLevel::Info, "Initialize Orvane.Internal.BaseAnalyticsManager: "));
        auto analytics = Ext::Resolve<IAnalyticsManager>(locator);
        analytics->PushScreen("menu_scene");
        analytics->LogEvent("track_click", {{"button", "play"}});
        // Entry 0 is the screen change and entry 1 the event, whose own button parameter comes
        // before the added screen.
        ASSERT_EQ(engine::FirebaseAnalytics::Calls().size(), 2u);
        EXPECT_EQ(engine::DumpJson(engine::FirebaseAnalytics::Calls()[1]),
                  R"({"call":"LogEvent","name":"track_click","parameters":[{"name":"button","string":"play"},)"
                  R"({"name":"screen","string":"menu_scene"}]})");
    }
}

}  // namespace
