/*
 * Checks which full-screen ad requests the capped manager passes on, how it explains refused
 * rewarded ones, and what ads configuration assets build. In the first group a request goes
 * through ExtendAdsManager to a scripted service whose answer the test sets beforehand; that
 * service's log shows whether the request got so far. Distances between ads are measured in game
 * time, so the tests step the clock instead of sleeping. Explanations appear on a canvas and need
 * whole frames. The second group loads JSON assets, creates an initializer with the services the
 * config asks for and takes the manager from it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "core/config/ConfigAssetDatabase.h"
#include "core/services/ScriptablePlatformServiceLocatorConfig.h"
#include "core/services/ServiceLocator.h"
#include "monetization/MonetizationConfigTypes.h"
#include "monetization/ads/config/AdsManagerConfigs.h"
#include "monetization/ads/config/ExtendAdsManager.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "presentation/audio/NullAudioManager.h"
#include "presentation/canvas/CanvasConfigs.h"
#include "presentation/canvas/CanvasManager.h"
#include "presentation/canvas/PopUp.h"
#include "presentation/canvas/PopUpManager.h"
#include "presentation/dialogs/DialogManager.h"
#include "presentation/dialogs/DialogManagerConfigs.h"
#include "presentation/dialogs/InfoDialog.h"

namespace {

using Orvane::AdFormat;
using Orvane::AdResult;
using Orvane::AdShowResult;

// An ads service whose every request answers `answer`, counting the requests.
class ScriptedAdsManager final : public Orvane::IAdsManager,
                                 public Orvane::ObserverManager<Orvane::AdsManagerObserver> {
public:
    using ObserverManager<Orvane::AdsManagerObserver>::AddObserver;

    [[nodiscard]] engine::Vector2 BannerAdAnchor() const override { return {}; }
    void SetBannerAdAnchor(engine::Vector2) override {}
    [[nodiscard]] engine::Vector2 RectAdAnchor() const override { return {}; }
    void SetRectAdAnchor(engine::Vector2) override {}
    engine::Task<> Initialize(float, std::function<void(bool)>) override { return engine::CompletedTask(); }
    engine::Task<> OpenInspector() override { return engine::CompletedTask(); }
    void DisableAds() override { ++disables; }
    [[nodiscard]] bool IsAdLoaded(AdFormat) const override { return true; }
    [[nodiscard]] bool IsAdVisible(AdFormat) const override { return false; }
    [[nodiscard]] engine::Vector2 GetAdSize(AdFormat) const override { return {}; }
    [[nodiscard]] engine::Vector2 GetAdPosition(AdFormat) const override { return {}; }
    void SetAdVisible(AdFormat, bool) override {}
    void SetAdPosition(AdFormat, Orvane::AdPosition) override {}
    void SetAdPosition(AdFormat, engine::Vector2) override {}
    // Logs the request before answering, so the length of the log tells how many requests got past
    // the cap. The task is already complete on return, which lets tests read Result() without
    // running a frame.
    engine::Task<AdShowResult> ShowFullScreenAd(AdFormat format) override {
        requests.push_back(format);
        return engine::Task<AdShowResult>::FromResult(answer);
    }
    void Dispose() override {}

    AdShowResult answer{AdResult::Completed, ""};
    std::vector<AdFormat> requests;
    int disables = 0;
};

// The capped manager over a scripted service, explaining through the real dialog and pop-up
// services on a 1280 x 720 screen canvas.
class CappedAds : public AdsTests::AdsTest {
protected:
    // The UI is reset before the canvas is built, so nothing left by an earlier test is on it. The
    // dialog and pop-up services share the canvas manager holding this canvas, and that is where
    // Explanations() looks for their output.
    void SetUp() override {
        AdsTest::SetUp();
        engine::UISystem::Reset();
        engine::RenderSystem::SetTargetSize({1280, 720});
        inner = std::make_shared<ScriptedAdsManager>();
        engine::GameObject& object = engine::GameObject::Create("ScreenCanvas");
        canvas = &object.AddComponent<engine::Canvas>();
        object.AddComponent<engine::CanvasScaler>();
        canvases = std::make_shared<Orvane::CanvasManager>();
        canvases->PushCanvas(*canvas);
        dialogs = std::make_shared<Orvane::DialogManager>(
            canvases, Orvane::ScriptableDialogManagerConfigImpl({Orvane::InfoDialog::TemplatePath}));
        popUps = std::make_shared<Orvane::PopUpManager>(canvases, Orvane::ScriptablePopUpManagerConfig());
        // The info dialog's companion announces through the registered dialog service.
        Orvane::ServiceLocator::Instance().Provide(Orvane::Type::Of<Orvane::IDialogManager>(),
                                                   std::shared_ptr<Orvane::IDialogManager>(dialogs));
    }
    void TearDown() override {
        // The locator is shared by the whole process. Providing null takes the dialog service out
        // again, so that a later test cannot reach this one's.
        Orvane::ServiceLocator::Instance().Provide(Orvane::Type::Of<Orvane::IDialogManager>(), nullptr);
        engine::UISystem::Reset();
        AdsTest::TearDown();
    }

    // Managers made in one test share the scripted service and its log, but each keeps its own
    // record of the last completed ad and starts without one.
    std::shared_ptr<Orvane::ExtendAdsManager> Make(float capDuration, bool showPopUp = false) {
        return std::make_shared<Orvane::ExtendAdsManager>(inner, dialogs, popUps, capDuration, showPopUp);
    }

    // Runs the game clock to `seconds`.
    static void At(float seconds) {
        // Steps by quarters of a second until the clock is within 0.01 s of the goal; the margin
        // keeps a rounding error from adding a step. From 100 to 130.5 that makes 122 steps. A
        // goal already passed does nothing. Time is the loop's one exit, so the clock must be able
        // to advance.
        while (engine::Time::TimeSinceStart() < seconds - 0.01f) {
            engine::FrameClock::Step(0.25f);
        }
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::FrameLoop::RunFrame(1.0f / 60.0f);
        }
    }

    // The texts of the pop-ups and the contents of the info dialogs on the canvas.
    std::vector<std::string> Explanations() const {
        // Pop-ups are listed before dialogs, whatever order they appeared in. A dialog without
        // content still gives an entry, the bare prefix, so it cannot pass for an empty canvas.
        std::vector<std::string> shown;
        for (const Orvane::PopUp* popUp : canvas->GetGameObject().GetComponentsInChildren<Orvane::PopUp>()) {
            shown.push_back("pop-up " + popUp->Content());
        }
        for (const Orvane::InfoDialog* dialog : canvas->GetGameObject().GetComponentsInChildren<Orvane::InfoDialog>()) {
            shown.push_back("dialog " + dialog->Content().value_or(""));
        }
        return shown;
    }

    // Presses the info dialog's close button once its show transition is over, and lets it hide.
    static void CloseInfoDialog() {
        Frames(30);
        // The press is a down and an up at the button's centre. A failed assertion leaves only
        // this helper and not the test that called it, so the caller has to check for itself that
        // the request was answered.
        const auto close = engine::UISystem::FindObjectCenter("CloseButton");
        ASSERT_TRUE(close.has_value());
        engine::UISystem::Route({0, engine::PointerPhase::Down, *close});
        engine::UISystem::Route({0, engine::PointerPhase::Up, *close});
        Frames(30);
    }

    std::shared_ptr<ScriptedAdsManager> inner;
    engine::Canvas* canvas = nullptr;
    std::shared_ptr<Orvane::CanvasManager> canvases;
    std::shared_ptr<Orvane::DialogManager> dialogs;
    std::shared_ptr<Orvane::PopUpManager> popUps;
};

// Each case completes an ad at 100 s and asks for another at `at`, under a 30 s cap. An app-open
// ad at 120 s is 20 s behind and refused; at 130.5 s it is 30.5 s behind and passes. A completed
// rewarded ad starts the cap too, but requests for the two rewarded formats are not held to it:
// they pass after 10 s and 1 s.
TEST_F(CappedAds, AppOpenAndInterstitialAdsKeepTheirDistanceFromTheLastCompletedAd) {
    const struct {
        AdFormat completed;
        AdFormat asked;
        float at;
        bool capped;
    } cases[] = {
        {AdFormat::Interstitial, AdFormat::AppOpen, 120.0f, true},
        {AdFormat::Interstitial, AdFormat::AppOpen, 130.5f, false},
        {AdFormat::Rewarded, AdFormat::Interstitial, 110.0f, true},
        {AdFormat::Rewarded, AdFormat::Rewarded, 110.0f, false},
        {AdFormat::AppOpen, AdFormat::RewardedInterstitial, 101.0f, false},
    };
    for (const auto& c : cases) {
        // The times are absolute and At() only moves forward, so each case needs the clock back at
        // the start. The log is emptied because the checks below count its entries.
        engine::FrameClock::Reset();
        inner->requests.clear();
        auto manager = Make(30.0f);
        EXPECT_EQ(manager->ShowFullScreenAd(AdFormat::Interstitial).Result().first, AdResult::Completed)
            << "the first request is never capped";
        At(100.0f);
        EXPECT_EQ(manager->ShowFullScreenAd(c.completed).Result().first, AdResult::Completed);
        At(c.at);
        const auto answer = manager->ShowFullScreenAd(c.asked).Result();
        if (c.capped) {
            EXPECT_EQ(answer, (AdShowResult{AdResult::Capped, "Capped"})) << c.at;
            EXPECT_EQ(inner->requests.size(), 2u) << "a capped request never reaches the service";
        } else {
            EXPECT_EQ(answer.first, AdResult::Completed) << c.at;
            EXPECT_EQ(inner->requests.size(), 3u);
        }
    }
}

TEST_F(CappedAds, OnlyCompletedAdsMoveTheCapAndNoCapMeansNone) {
    auto manager = Make(30.0f);
    At(90.0f);
    manager->ShowFullScreenAd(AdFormat::Interstitial);
    At(100.0f);
    inner->answer = {AdResult::Failed, "nope"};
    manager->ShowFullScreenAd(AdFormat::Interstitial);
    // The cap still counts from 90 s. The app-open ad asked for at 121 s is therefore 31 s behind
    // and passes; counted from 100 s it would be 21 s behind and refused.
    EXPECT_NEAR(*manager->LastFullScreenAd(), 90.0f, 0.01f);
    At(121.0f);
    inner->answer = {AdResult::Completed, ""};
    EXPECT_EQ(manager->ShowFullScreenAd(AdFormat::AppOpen).Result().first, AdResult::Completed)
        << "31 s after the completed one";

    // Zero and negative durations both switch the cap off: two interstitials at the same moment of
    // game time complete.
    for (const float none : {0.0f, -5.0f}) {
        auto uncapped = Make(none);
        uncapped->ShowFullScreenAd(AdFormat::Interstitial);
        EXPECT_EQ(uncapped->ShowFullScreenAd(AdFormat::Interstitial).Result().first, AdResult::Completed);
    }
    // With the time scale at zero, game time stands still while Step() runs, so the second request
    // is 0 s behind the first and falls under even a 1 s cap.
    engine::Time::SetTimeScale(0.0f);
    auto frozen = Make(1.0f);
    frozen->ShowFullScreenAd(AdFormat::Rewarded);
    Step(100);
    EXPECT_EQ(frozen->ShowFullScreenAd(AdFormat::AppOpen).Result().first, AdResult::Capped)
        << "stopped game time does not run the cap out";
}

TEST_F(CappedAds, RefusedRewardedAdsAreExplainedWhenAskedTo) {
    auto quiet = Make(0.0f, false);
    inner->answer = {AdResult::Canceled, "Canceled"};
    EXPECT_TRUE(quiet->ShowFullScreenAd(AdFormat::Rewarded).IsCompleted());
    EXPECT_TRUE(Explanations().empty());

    // With explanations on, the result picks the form. NotLoaded gets a brief pop-up and its task
    // does not wait for it; the other refusals below open a dialog, and their tasks stay open
    // until it has been closed.
    auto manager = Make(0.0f, true);
    inner->answer = {AdResult::NotLoaded, "No ads"};
    auto notLoaded = manager->ShowFullScreenAd(AdFormat::Rewarded);
    EXPECT_TRUE(notLoaded.IsCompleted()) << "the pop-up does not hold the answer";
    EXPECT_EQ(Explanations(), std::vector<std::string>{"pop-up No ads"});
    Frames(70);
    EXPECT_TRUE(Explanations().empty()) << "the pop-up is gone after its second";

    const struct {
        AdShowResult answer;
    } dialogCases[] = {
        {{AdResult::Canceled, "Canceled"}}, {{AdResult::Capped, "Capped"}}, {{AdResult::Failed, "Display failed"}}};
    // The cap duration is zero, so even Capped comes from the scripted service here: the
    // explanation goes by the result, not by who refused.
    for (const auto& c : dialogCases) {
        inner->answer = c.answer;
        auto explained = manager->ShowFullScreenAd(AdFormat::Rewarded);
        Frames(1);
        EXPECT_EQ(Explanations(), std::vector<std::string>{"dialog " + c.answer.second});
        EXPECT_FALSE(explained.IsCompleted()) << "answered once the dialog has hidden";
        CloseInfoDialog();
        ASSERT_TRUE(explained.IsCompleted()) << c.answer.second;
        EXPECT_EQ(explained.Result(), c.answer) << "the answer is the service's, unchanged";
        EXPECT_TRUE(Explanations().empty());
    }

    for (const AdFormat format : {AdFormat::RewardedInterstitial, AdFormat::Interstitial}) {
        inner->answer = {AdResult::Failed, "x"};
        EXPECT_TRUE(manager->ShowFullScreenAd(format).IsCompleted());
    }
    inner->answer = {AdResult::Completed, ""};
    EXPECT_TRUE(manager->ShowFullScreenAd(AdFormat::Rewarded).IsCompleted());
    EXPECT_TRUE(Explanations().empty()) << "only failed rewarded requests are explained";

    manager->DisableAds();
    EXPECT_EQ(inner->disables, 1) << "everything else is forwarded";
}

TEST_F(CappedAds, AnExplanationWithoutItsServiceFailsTheRequest) {
    // NotLoaded needs the pop-up service and Canceled the dialog service, so the two results cover
    // both gaps. The call itself returns normally; the error sits in the task and is thrown when
    // its result is read.
    auto manager = std::make_shared<Orvane::ExtendAdsManager>(inner, nullptr, nullptr, 0.0f, true);
    for (const AdResult result : {AdResult::NotLoaded, AdResult::Canceled}) {
        inner->answer = {result, "No ads"};
        auto shown = manager->ShowFullScreenAd(AdFormat::Rewarded);
        ASSERT_TRUE(shown.IsFaulted());
        EXPECT_THROW(shown.Result(), std::logic_error);
    }
}

// Configuration assets, loaded as the start-up loads them.
class AdsConfiguration : public AdsTests::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Orvane::Internal::RegisterMonetizationConfigTypes();
        // One folder per process: CTest runs these tests side by side.
        _folder = std::filesystem::temp_directory_path() / ("tanks-ads-config-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override {
        // The current platform is static state and one test here switches it to Android. Setting
        // Desktop again keeps that choice from reaching the next test in the process.
        Orvane::ScriptablePlatformServiceLocatorConfig::SetCurrentPlatform(Orvane::RuntimePlatform::Desktop);
        std::filesystem::remove_all(_folder);
        AdsTest::TearDown();
    }

    std::shared_ptr<Orvane::ScriptableAdsManagerConfig> Load(const std::string& json) {
        {
            // The inner block closes the stream, and so writes out the file, before the database
            // opens it. Each call overwrites the same file.
            std::ofstream file(_folder / "ads.json");
            file << json;
        }
        Orvane::ConfigAssetDatabase database(_folder);
        return database.Load<Orvane::ScriptableAdsManagerConfig>("ads");
    }

    std::filesystem::path _folder;
};

TEST_F(AdsConfiguration, AdsConfiguredOffAnswerEveryRequestWithTheirPair) {
    auto analytics = std::make_shared<AdsTests::RecordingAnalytics>();
    // The default branch sets both halves of the answer: `_result` 6 comes back as Failed, and the
    // message as written. The Android branch sets neither, so it answers with the defaults,
    // NotConfigured and "No ads".
    auto config = Load(R"({"type": "ScriptablePlatformAdsManagerConfig",
        "_defaultConfig": {"type": "ScriptableNullAdsManagerConfig", "_result": 6, "_message": "off here"},
        "_androidConfig": {"type": "ScriptableNullAdsManagerConfig"}})");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->DependentServices().size(), 2u);
    auto initializer = config->CreateInitializer({analytics, std::make_shared<Orvane::NullAudioManager>()});
    auto manager = initializer->Instance().Get<Orvane::IAdsManager>();
    auto started = initializer->Initialize();
    EXPECT_TRUE(started.IsCompleted());
    for (const AdFormat format :
         {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::RewardedInterstitial, AdFormat::Rewarded}) {
        EXPECT_EQ(manager->ShowFullScreenAd(format).Result(), (AdShowResult{AdResult::Failed, "off here"}));
    }
    EXPECT_EQ(analytics->events.size(), 4u);
    EXPECT_FALSE(manager->IsAdLoaded(AdFormat::Banner));

    // The same config object now takes its Android branch although it was loaded earlier: the
    // platform is looked at when an initializer is created, not when the asset is read.
    Orvane::ScriptablePlatformServiceLocatorConfig::SetCurrentPlatform(Orvane::RuntimePlatform::Android);
    auto android = config->CreateInitializer({analytics, nullptr})->Instance().Get<Orvane::IAdsManager>();
    EXPECT_EQ(android->ShowFullScreenAd(AdFormat::Rewarded).Result(),
              (AdShowResult{AdResult::NotConfigured, "No ads"}));
}

TEST_F(AdsConfiguration, TheCappingWrapperNeedsAConfigurationToWrap) {
    // The asset sets a cap but names no ads configuration beneath it. Loading still succeeds; the
    // gap shows up as an exception once the dependencies or an initializer are asked for.
    auto config = Load(R"({"type": "ScriptableExtendAdsManagerConfig", "_capDuration": 30})");
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->MissingPackages().empty());
    EXPECT_THROW((void)config->DependentServices(), Orvane::Exception);
    EXPECT_THROW((void)config->CreateInitializer({}), Orvane::Exception);
}

TEST_F(AdsConfiguration, TheShippedConfigurationBuildsTheMediationServiceAndItsAdsLoad) {
    engine::ConsoleCapture console;
    Orvane::ConfigAssetDatabase database(std::filesystem::path(TANKS_ASSET_DIR) / "config");
    auto config = database.Load<Orvane::ScriptableAdsManagerConfig>("ads_manager");
    ASSERT_NE(config, nullptr);
    auto analytics = std::make_shared<AdsTests::RecordingAnalytics>();
    // The wrapper puts its own two services ahead of those of the configuration it wraps. The list
    // given to CreateInitializer() below follows this order: dialog, pop-up, analytics, audio.
    const std::vector<const Orvane::Type*> needed = config->DependentServices();
    ASSERT_EQ(needed.size(), 4u);
    EXPECT_EQ(needed[0], &Orvane::Type::Of<Orvane::IDialogManager>()) << "the cap's own services come first";
    EXPECT_EQ(needed[1], &Orvane::Type::Of<Orvane::IPopUpManager>());
    auto canvases = std::make_shared<Orvane::CanvasManager>();
    auto initializer =
        config->CreateInitializer({std::shared_ptr<Orvane::IDialogManager>(std::make_shared<Orvane::DialogManager>(
                                       canvases, Orvane::ScriptableDialogManagerConfigImpl())),
                                   std::shared_ptr<Orvane::IPopUpManager>(std::make_shared<Orvane::PopUpManager>(
                                       canvases, Orvane::ScriptablePopUpManagerConfig())),
                                   analytics, std::make_shared<Orvane::NullAudioManager>()});
    auto manager = initializer->Instance().Get<Orvane::IAdsManager>();
    ASSERT_NE(std::dynamic_pointer_cast<Orvane::ExtendAdsManager>(manager), nullptr) << "wrapped in the cap";
    auto started = initializer->Initialize();
    // A completed start does not yet mean loaded ads, so the clock gets further steps before
    // IsAdLoaded() is asked.
    StepUntil(started, 20);
    EXPECT_TRUE(started.IsCompleted());
    Step(5);
    for (const AdFormat format : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
        EXPECT_TRUE(manager->IsAdLoaded(format)) << Orvane::ToString(format);
    }
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(engine::MaxSdk::InitializeCount(), 1);
    EXPECT_TRUE(engine::MaxSdk::HasSdkKey());
}

}  // namespace
