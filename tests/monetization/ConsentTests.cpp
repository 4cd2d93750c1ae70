/*
 * Tests that the consent step ends when MaxSdk answers its start, whatever it reports, and that
 * callers share a single run. MaxSdk is scripted to succeed, answer unsuccessfully, fail or stay
 * silent before AppLovinConsentManager starts it. The time limit on a silent SDK comes with the
 * initializer that the config creates, not with the manager. SDK counts are process-wide, so the
 * loops reset the process state for each case.
 */
#include <memory>
#include <stdexcept>

#include "MonetizationTestSupport.h"
#include "monetization/AnalyticsManagerBuilders.h"
#include "monetization/AppLovinConsentManager.h"
#include "monetization/ConsentManagerConfigs.h"
#include "monetization/NullConsentManager.h"
#include "platform/core/Console.h"

namespace {

using namespace MonetizationTests;
using namespace Orvane;
using engine::MaxSdk;
using engine::MaxSdkCallbacks;

class Consent : public MonetizationTest {};

TEST_F(Consent, TheMediationStartEndsTheStepWhateverItReports) {
    const struct {
        MaxSdk::Answer answer;
        bool completes;
        bool faulted;
    } cases[] = {
        {MaxSdk::Answer::Success, true, false},
        {MaxSdk::Answer::Unsuccessful, true, false},
        {MaxSdk::Answer::Fail, true, true},
        {MaxSdk::Answer::Never, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        testsupport::ResetProcessState();
        MaxSdk::SetScript({c.answer, 200});
        AppLovinConsentManager consent;
        auto first = consent.Initialize();
        auto second = consent.Initialize();
        // With Never this runs all 20 frames, 2 s, and the step is still open, so the manager has
        // not given up by itself.
        StepUntil(first, 20);
        EXPECT_EQ(first.IsCompleted(), c.completes);
        EXPECT_EQ(first.IsFaulted(), c.faulted);
        EXPECT_EQ(second.IsCompleted(), c.completes) << "every caller shares the run";
        EXPECT_EQ(MaxSdk::InitializeCount(), 1);
        EXPECT_FALSE(MaxSdk::HasSdkKey()) << "the consent start sets no key";
        // A silent SDK is left out because the manager must go on listening for a late answer, so
        // its handler has to stay attached.
        if (c.answer != MaxSdk::Answer::Never) {
            EXPECT_EQ(MaxSdkCallbacks::SdkInitializedHandlerCount(), 0u) << "its handler is gone";
            EXPECT_TRUE(consent.Initialize().IsCompleted()) << "a later call completes at once";
        }
    }
}

TEST_F(Consent, AnotherStartOfTheSdkAlsoReleasesTheStep) {
    // The script changes after consent has started the SDK, so that start stays silent. The later
    // start answers, and the manager hears it because it listens to the SDK's shared event, not
    // just to its own call.
    MaxSdk::SetScript({MaxSdk::Answer::Never, 0});
    AppLovinConsentManager consent;
    auto step = consent.Initialize();
    MaxSdk::SetScript({MaxSdk::Answer::Success, 0});
    MaxSdk::SetSdkKey("key");  // the ads bridge's own start, with its key
    MaxSdk::InitializeSdk();
    StepUntil(step, 5);
    EXPECT_TRUE(step.IsCompleted() && !step.IsFaulted());
}

TEST_F(Consent, TwoAnalyticsServicesShareOneConsentRun) {
    auto consent = std::make_shared<AppLovinConsentManager>();
    auto first = FirebaseAnalyticsManager::Builder().SetConsentManager(consent).Build();
    auto second = FirebaseAnalyticsManager::Builder().SetConsentManager(consent).Build();
    engine::ConsoleCapture console;
    auto a = first->Initialize(1.0f);
    auto b = second->Initialize(1.0f);
    StepUntil(a, 20);
    StepUntil(b, 20);
    EXPECT_TRUE(a.IsCompleted() && b.IsCompleted());
    EXPECT_EQ(MaxSdk::InitializeCount(), 1);
    // The Firebase check is shared too: two managers start, and it runs once.
    EXPECT_EQ(engine::FirebaseApp::CheckCount(), 1);
}

TEST_F(Consent, WithoutAConsentManagerTheBackEndStartsWithoutTheSdk) {
    auto manager = FirebaseAnalyticsManager::Builder().Build();
    engine::ConsoleCapture console;
    auto init = manager->Initialize(1.0f);
    StepUntil(init, 20);
    EXPECT_TRUE(init.IsCompleted());
    EXPECT_EQ(MaxSdk::InitializeCount(), 0);
    EXPECT_EQ(engine::FirebaseApp::CheckCount(), 1);
}

TEST_F(Consent, TheStartUpStepIsBoundedWhenTheSdkNeverAnswers) {
    const struct {
        MaxSdk::Answer answer;
        int frames;  // until the step completes, at 0.1 s a frame
        bool warned;
    } cases[] = {
        {MaxSdk::Answer::Success, 1, false},
        {MaxSdk::Answer::Never, 10, true},
    };
    for (const auto& c : cases) {
        testsupport::ResetProcessState();
        MaxSdk::SetScript({c.answer, 0});
        engine::ConsoleCapture console;
        ScriptableAppLovinConsentManagerConfig config;
        EXPECT_EQ(config.Service(), Type::Of<IConsentManager>());
        EXPECT_TRUE(config.DependentServices().empty());
        EXPECT_TRUE(config.MissingPackages().empty());
        auto initializer = config.CreateInitializer({});
        ASSERT_NE(initializer->Instance().Get<IConsentManager>(), nullptr);
        auto step = initializer->Initialize();
        // Success needs one frame to arrive; Never is cut off after 10 frames of 0.1 s, which is 1
        // s. The time-out completes the step without a fault and leaves a warning, so a start-up
        // can go on.
        EXPECT_EQ(StepUntil(step, 50), c.frames);
        EXPECT_TRUE(step.IsCompleted() && !step.IsFaulted());
        EXPECT_EQ(console.Count(engine::LogLevel::Warning), c.warned ? 1u : 0u);
    }
    ScriptableNullConsentManagerConfig null;
    // The null manager has nothing to wait for, so its step is complete before a frame is stepped.
    auto step = null.CreateInitializer({})->Initialize();
    EXPECT_TRUE(step.IsCompleted());
}

}  // namespace
