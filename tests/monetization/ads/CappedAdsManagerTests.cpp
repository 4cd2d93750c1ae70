#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "core/config/ConfigAssetDatabase.h"
#include "core/services/ScriptablePlatformServiceLocatorConfig.h"
#include "monetization/MonetizationConfigTypes.h"
#include "monetization/ads/config/AdsManagerConfigs.h"
#include "monetization/ads/config/ExtendAdsManager.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "presentation/audio/NullAudioManager.h"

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
    engine::Task<AdShowResult> ShowFullScreenAd(AdFormat format) override {
        requests.push_back(format);
        return engine::Task<AdShowResult>::FromResult(answer);
    }
    void Dispose() override {}

    AdShowResult answer{AdResult::Completed, ""};
    std::vector<AdFormat> requests;
    int disables = 0;
};

class CappedAds : public AdsTests::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        inner = std::make_shared<ScriptedAdsManager>();
    }

    std::shared_ptr<Orvane::ExtendAdsManager> Make(float capDuration, bool showPopUp = false) {
        Orvane::AdRefusalExplainer explainer{
            [this](const std::string& message) { explained.push_back("pop-up " + message); },
            [this](const std::string& message) -> engine::Task<> {
                explained.push_back("dialog " + message);
                dialogClosed = {};
                return dialogClosed.GetTask();
            }};
        return std::make_shared<Orvane::ExtendAdsManager>(inner, explainer, capDuration, showPopUp);
    }

    // Runs the game clock to `seconds`.
    static void At(float seconds) {
        while (engine::Time::TimeSinceStart() < seconds - 0.01f) {
            engine::FrameClock::Step(0.25f);
        }
    }

    std::shared_ptr<ScriptedAdsManager> inner;
    std::vector<std::string> explained;
    engine::TaskCompletionSource<> dialogClosed;
};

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
    EXPECT_NEAR(*manager->LastFullScreenAd(), 90.0f, 0.01f);
    At(121.0f);
    inner->answer = {AdResult::Completed, ""};
    EXPECT_EQ(manager->ShowFullScreenAd(AdFormat::AppOpen).Result().first, AdResult::Completed)
        << "31 s after the completed one";

    for (const float none : {0.0f, -5.0f}) {
        auto uncapped = Make(none);
        uncapped->ShowFullScreenAd(AdFormat::Interstitial);
        EXPECT_EQ(uncapped->ShowFullScreenAd(AdFormat::Interstitial).Result().first, AdResult::Completed);
    }
    engine::Time::SetTimeScale(0.0f);
    auto frozen = Make(1.0f);
    frozen->ShowFullScreenAd(AdFormat::Rewarded);
    Step(100);
    EXPECT_EQ(frozen->ShowFullScreenAd(AdFormat::AppOpen).Result().first, AdResult::Capped)
        << "stopped game time does not run the cap out";
}

TEST_F(CappedAds, RefusedRewardedAdsAreExplainedWhenAskedTo) {
    auto quiet = Make(0.0f, false);
    inner->answer = {AdResult::NotLoaded, "No ads"};
    quiet->ShowFullScreenAd(AdFormat::Rewarded);
    EXPECT_TRUE(explained.empty());

    auto manager = Make(0.0f, true);
    auto notLoaded = manager->ShowFullScreenAd(AdFormat::Rewarded);
    EXPECT_TRUE(notLoaded.IsCompleted()) << "the pop-up does not hold the answer";
    inner->answer = {AdResult::Canceled, "Canceled"};
    auto canceled = manager->ShowFullScreenAd(AdFormat::Rewarded);
    EXPECT_FALSE(canceled.IsCompleted()) << "answered once the dialog has hidden";
    dialogClosed.SetResult();
    EXPECT_EQ(canceled.Result(), (AdShowResult{AdResult::Canceled, "Canceled"}));
    inner->answer = {AdResult::Capped, "Capped"};
    auto capped = manager->ShowFullScreenAd(AdFormat::Rewarded);
    dialogClosed.SetResult();
    inner->answer = {AdResult::Failed, "x"};
    manager->ShowFullScreenAd(AdFormat::RewardedInterstitial);
    EXPECT_EQ(explained, (std::vector<std::string>{"pop-up No ads", "dialog Canceled", "dialog Capped"}));

    manager->DisableAds();
    EXPECT_EQ(inner->disables, 1) << "everything else is forwarded";
}

// Configuration assets, loaded as the start-up loads them.
class AdsConfiguration : public AdsTests::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Orvane::Internal::RegisterMonetizationConfigTypes();
        _folder = std::filesystem::temp_directory_path() / "tanks-ads-config";
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override {
        Orvane::ScriptablePlatformServiceLocatorConfig::SetCurrentPlatform(Orvane::RuntimePlatform::Desktop);
        std::filesystem::remove_all(_folder);
        AdsTest::TearDown();
    }

    std::shared_ptr<Orvane::ScriptableAdsManagerConfig> Load(const std::string& json) {
        {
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

    Orvane::ScriptablePlatformServiceLocatorConfig::SetCurrentPlatform(Orvane::RuntimePlatform::Android);
    auto android = config->CreateInitializer({analytics, nullptr})->Instance().Get<Orvane::IAdsManager>();
    EXPECT_EQ(android->ShowFullScreenAd(AdFormat::Rewarded).Result(),
              (AdShowResult{AdResult::NotConfigured, "No ads"}));
}

TEST_F(AdsConfiguration, TheCappingWrapperNeedsAConfigurationToWrap) {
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
    auto initializer = config->CreateInitializer({analytics, std::make_shared<Orvane::NullAudioManager>()});
    auto manager = initializer->Instance().Get<Orvane::IAdsManager>();
    ASSERT_NE(std::dynamic_pointer_cast<Orvane::ExtendAdsManager>(manager), nullptr) << "wrapped in the cap";
    auto started = initializer->Initialize();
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
