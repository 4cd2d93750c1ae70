#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "monetization/ads/applovin/AppLovinAdsBridge.h"
#include "monetization/ads/applovin/AppLovinAdsManagerConfig.h"
#include "monetization/ads/applovin/AppLovinAmazonAdLoaders.h"
#include "monetization/ads/applovin/AppLovinFullScreenAdBridges.h"
#include "monetization/ads/applovin/AppLovinViewAdBridges.h"
#include "monetization/ads/core/AdsManagerExtensions.h"
#include "platform/core/Json.h"
#include "presentation/audio/NullAudioManager.h"

namespace {

using engine::MaxAdKind;
using engine::MaxSdk;
using engine::MaxSdkCallbacks;
using Orvane::AdFormat;
using Orvane::AdResult;
using Orvane::AdShowResult;
using Orvane::Internal::AppLovinFullScreenAdBridge;

// The tests play the SDK's events by hand: the stand-in itself stays silent on shows.
class SdkBridges : public AdsTests::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        MaxSdk::AdScript silent;
        silent.show = MaxSdk::ShowAnswer::Never;
        // Scripts are kept per ad kind, so each full-screen kind has to be silenced; view ads keep
        // the default.
        for (const MaxAdKind kind :
             {MaxAdKind::AppOpen, MaxAdKind::Interstitial, MaxAdKind::RewardedInterstitial, MaxAdKind::Rewarded}) {
            MaxSdk::SetAdScript(kind, silent);
        }
    }

    static engine::MaxAdInfo Info(std::string precision = "exact") {
        engine::MaxAdInfo info;
        info.AdUnitIdentifier = "unit";
        info.NetworkName = "Pangle";
        info.Revenue = 0.002;
        info.RevenuePrecision = std::move(precision);
        return info;
    }
};

TEST_F(SdkBridges, ALoadAnswersTheFirstLoadedOrLoadFailedEvent) {
    Orvane::Internal::AppLovinInterstitialAdBridge bridge("unit", std::string("amazon"));
    bridge.Initialize();
    auto& group = MaxSdkCallbacks::Interstitial();
    auto loaded = bridge.Load();
    EXPECT_EQ(MaxSdk::CallNames().back(), "LoadInterstitial") << "the null pre-bid step adds nothing";
    group.OnAdLoadedEvent.Raise("unit", Info());
    // The first event has settled the load, so this late failure must not change the answer.
    group.OnAdLoadFailedEvent.Raise("unit", {204, "late"});
    EXPECT_EQ(loaded.Result(), (Orvane::AdLoadResult{true, ""}));
    auto failed = bridge.Load();
    group.OnAdLoadFailedEvent.Raise("unit", {-1, "Server unreachable"});
    EXPECT_EQ(failed.Result(), (Orvane::AdLoadResult{false, "Server unreachable"}));
    group.OnAdLoadedEvent.Raise("unit", Info());  // nothing pending: dropped
}

TEST_F(SdkBridges, AnInterstitialCompletesWhenHiddenAndFailsOnADisplayFailure) {
    Orvane::Internal::AppLovinAppOpenAdBridge bridge("unit");
    bridge.Initialize();
    auto& group = MaxSdkCallbacks::AppOpen();
    auto shown = bridge.Show();
    group.OnAdDisplayedEvent.Raise("unit", Info());
    group.OnAdHiddenEvent.Raise("unit", Info());
    EXPECT_EQ(shown.Result(), (AdShowResult{AdResult::Completed, ""}));
    auto failed = bridge.Show();
    group.OnAdDisplayFailedEvent.Raise("unit", {-1, "No renderer"}, Info());
    // A hide after the display failure must not turn the failure into a completion.
    group.OnAdHiddenEvent.Raise("unit", Info());
    EXPECT_EQ(failed.Result(), (AdShowResult{AdResult::Failed, "No renderer"}));
}

TEST_F(SdkBridges, ARewardedShowWaitsForTheRewardAfterTheHide) {
    // Each script is one order of SDK events. A reward counts when it comes after the display and
    // before the waiting time that follows the hide has run out.
    const struct {
        std::string script;  // d displayed, r reward, h hidden, w one frame of 50 ms
        AdShowResult answer;
    } cases[] = {
        {"drh", {AdResult::Completed, ""}},
        {"dh", {AdResult::Canceled, "Canceled"}},
        {"dhwr", {AdResult::Completed, ""}},
        {"rdh", {AdResult::Canceled, "Canceled"}},  // a reward before the display is cleared by it
    };
    for (const auto& c : cases) {
        // The last argument is the time, in seconds, that the bridge waits for a late reward after
        // the hide.
        Orvane::Internal::AppLovinRewardedAdBridge bridge("unit", std::nullopt, 0.1f);
        bridge.Initialize();
        auto& group = MaxSdkCallbacks::Rewarded();
        auto shown = bridge.Show();
        for (const char step : c.script) {
            switch (step) {
                case 'd':
                    group.OnAdDisplayedEvent.Raise("unit", Info());
                    break;
                case 'r':
                    group.OnAdReceivedRewardEvent.Raise("unit", {"coins", 1}, Info());
                    break;
                case 'h':
                    group.OnAdHiddenEvent.Raise("unit", Info());
                    break;
                case 'w':
                    engine::FrameClock::Step(0.05f);
                    break;
            }
        }
        EXPECT_FALSE(shown.IsCompleted()) << c.script << ": answered only after the waiting time";
        // Two frames of 50 ms make up the waiting time of 0.1 seconds. In dhwr one frame has
        // already passed, so there the show may be answered one frame earlier.
        engine::FrameClock::Step(0.05f);
        engine::FrameClock::Step(0.05f);
        ASSERT_TRUE(shown.IsCompleted()) << c.script;
        EXPECT_EQ(shown.Result(), c.answer) << c.script;
    }
}

TEST_F(SdkBridges, AShowTheSdkNeverEndsIsEndedByTheWatchdog) {
    Orvane::Internal::AppLovinInterstitialAdBridge bridge("unit", std::nullopt);
    bridge.Initialize();
    auto& group = MaxSdkCallbacks::Interstitial();
    auto silent = bridge.Show();
    // StepUntil gives the number of 100 ms frames used, so the time-out in milliseconds divided by
    // 100 is the expected count.
    const int toFail = StepUntil(silent, 100);
    EXPECT_EQ(toFail, AppLovinFullScreenAdBridge::DisplayTimeOutMilliseconds / 100);
    EXPECT_EQ(silent.Result(), (AdShowResult{AdResult::Failed, "Ad did not show"}));

    auto stuck = bridge.Show();
    group.OnAdDisplayedEvent.Raise("unit", Info());
    // Six seconds go past the display limit of five, so a show that still counted as not displayed
    // would have failed by now.
    Step(60);
    EXPECT_FALSE(stuck.IsCompleted()) << "a displayed ad may take its time";
    StepUntil(stuck, 2000);
    EXPECT_EQ(stuck.Result(), (AdShowResult{AdResult::Failed, "Ad did not close"}));
    EXPECT_NEAR(engine::Time::RealtimeSinceStart(), 5.0f + 120.0f, 0.5f);

    auto next = bridge.Show();
    group.OnAdHiddenEvent.Raise("unit", Info());  // the late event of the stuck show is this show's
    EXPECT_EQ(next.Result().first, AdResult::Completed);
    Step(60);  // the first show's watchdog finds nothing of its own
}

TEST_F(SdkBridges, ViewAdsMeasureTheirSizeOnceAndFollowTheSdkLayout) {
    // The standard banner is 320 x 50 units, and the size is in pixels: 320 * 2.625 = 840 and 50 *
    // 2.625 = 131.25.
    MaxSdk::SetDevice({2.625f, false, 50.0f});
    EXPECT_EQ(Orvane::Internal::AppLovinBannerAdBridge("b", false).Size(), (engine::Vector2{840.0f, 131.25f}));
    // With the second value true the banner is the larger 728 x 90, which at density 2 gives 1456
    // x 180.
    MaxSdk::SetDevice({2.0f, true, 50.0f});
    EXPECT_EQ(Orvane::Internal::AppLovinBannerAdBridge("b", false).Size(), (engine::Vector2{1456.0f, 180.0f}));
    // With the second constructor argument true the banner takes the full 720 pixels of the screen
    // width and the height of 60 set here, at density 1.
    MaxSdk::SetDevice({1.0f, false, 60.0f});
    EXPECT_EQ(Orvane::Internal::AppLovinBannerAdBridge("b", true).Size(), (engine::Vector2{720.0f, 60.0f}));
    MaxSdk::SetDevice({3.0f, false, 50.0f});
    EXPECT_EQ(Orvane::Internal::AppLovinRectAdBridge("r").Size(), (engine::Vector2{900.0f, 750.0f}));

    // A 640 x 1500 pixel screen at density 2 is 320 x 750 units: the bottom banner's layout starts
    // at (0, 700).
    engine::RenderSystem::SetTargetSize({640, 1500});
    MaxSdk::SetDevice({2.0f, false, 50.0f});
    Orvane::Internal::AppLovinBannerAdBridge banner("b", false);
    std::vector<std::string> heard;
    banner.Initialize([&heard](bool loaded, const std::string& message) {
        heard.push_back((loaded ? "loaded " : "failed ") + message);
    });
    // Checked before a frame is stepped: creation and set-up happen inside Initialize, and the
    // load answer comes in the later frames.
    EXPECT_EQ(MaxSdk::CallNames(),
              (std::vector<std::string>{"CreateBanner", "SetBannerExtraParameter", "SetBannerWidth"}));
    Step(3);
    EXPECT_EQ(heard, std::vector<std::string>{"loaded "});
    EXPECT_TRUE(banner.IsLoaded());
    // The SDK layout is in units and the bridge answers in pixels: 700 * 2 = 1400.
    EXPECT_EQ(banner.Position(), (engine::Vector2{0.0f, 1400.0f}));
    MaxSdkCallbacks::Banner().OnAdLoadFailedEvent.Raise("b", {-1, "refresh failed"});
    EXPECT_TRUE(banner.IsLoaded()) << "a later failure keeps the loaded flag";
    EXPECT_EQ(heard.back(), "failed refresh failed");
    banner.SetVisible(true);
    EXPECT_TRUE(MaxSdk::IsViewVisible("b"));
    banner.SetPosition(Orvane::AdPosition::Top);
    EXPECT_FLOAT_EQ(MaxSdk::GetBannerLayout("b").y, 0.0f);
    // An unknown edge throws and is not quietly placed at one of the two edges.
    EXPECT_THROW(banner.SetPosition(static_cast<Orvane::AdPosition>(7)), std::out_of_range);

    MaxSdk::AdScript failing;
    failing.load = MaxSdk::LoadAnswer::NoFill;
    MaxSdk::SetAdScript(MaxAdKind::MRec, failing);
    Orvane::Internal::AppLovinRectAdBridge rect("r");
    // Started with an empty callback, so the failed load has nobody to tell and must still pass
    // without error.
    rect.Initialize({});
    Step(3);
    EXPECT_FALSE(rect.IsLoaded());
    rect.SetVisible(true);
    EXPECT_TRUE(MaxSdk::IsViewVisible("r"));
    rect.SetVisible(false);
    EXPECT_FALSE(MaxSdk::IsViewVisible("r"));
}

TEST_F(SdkBridges, TheAmazonLoaderPassesItsFirstAnswerOnly) {
    struct Inner final : Orvane::Internal::IAmazonAdLoader {
        engine::Task<Result> Load() override { return engine::Task<Result>::FromResult({ok, "bid-42"}); }
        bool ok = true;
    };
    for (const bool ok : {true, false}) {
        // Clears the recorded SDK calls, so each pass can expect exactly one.
        MaxSdk::Reset();
        auto inner = std::make_shared<Inner>();
        inner->ok = ok;
        Orvane::Internal::AppLovinRewardedAmazonAdLoader loader("unit", inner);
        EXPECT_EQ(loader.Load().Result().first, ok);
        // The second load answers true without an id, also when the first one failed, and makes no
        // further SDK call; the bid is handed over only once.
        EXPECT_EQ(loader.Load().Result(), (Orvane::Internal::IAmazonAdLoader::Result{true, std::nullopt}));
        ASSERT_EQ(MaxSdk::Calls().size(), 1u);
        EXPECT_EQ(MaxSdk::Calls()[0].value("key", ""), ok ? "amazon_ad_response" : "amazon_ad_error");
        EXPECT_EQ(MaxSdk::Calls()[0].value("value", ""), "bid-42");
    }
}

// The whole service over the mediation bridge and the SDK stand-in.
class MediationService : public AdsTests::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        analytics = std::make_shared<AdsTests::RecordingAnalytics>();
        audio = std::make_shared<Orvane::NullAudioManager>();
    }

    // The rewarded and interstitial units are set in both variants. With allUnits the app-open and
    // banner units follow, and a rewarded interstitial unit of blanks, which has to count as not
    // configured; no rect unit is given.
    std::shared_ptr<Orvane::IAdsManager> Build(bool allUnits = true) {
        Orvane::AppLovinAdsManager::Builder builder;
        builder.SdkKey = "sdk-key";
        builder.RewardedAdId = "rewarded-unit";
        builder.InterstitialAdId = "interstitial-unit";
        if (allUnits) {
            builder.AppOpenAdId = "app-open-unit";
            builder.RewardedInterstitialAdId = "  ";
            builder.BannerAdId = "banner-unit";
        }
        builder.AnalyticsManager = analytics;
        builder.AudioManager = audio;
        return builder.Build();
    }

    std::shared_ptr<AdsTests::RecordingAnalytics> analytics;
    std::shared_ptr<Orvane::NullAudioManager> audio;
};

TEST_F(MediationService, ABlankKeyFailsTheBuild) {
    for (const char* key : {"", "   "}) {
        Orvane::AppLovinAdsManager::Builder builder;
        builder.SdkKey = key;
        try {
            (void)builder.Build();
            FAIL() << "built without a key";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Missing sdk key");
        }
    }
}

TEST_F(MediationService, StartsTheSdkLoadsEveryConfiguredAdAndReportsRevenueWithAPrecision) {
    auto manager = Build();
    auto started = manager->Initialize(1.0f, {});
    StepUntil(started, 20);
    ASSERT_TRUE(started.IsCompleted());
    EXPECT_EQ(MaxSdk::InitializeCount(), 1);
    Step(3);
    EXPECT_TRUE(manager->IsAdLoaded(AdFormat::Rewarded));
    EXPECT_TRUE(manager->IsAdLoaded(AdFormat::Interstitial));
    EXPECT_TRUE(manager->IsAdLoaded(AdFormat::AppOpen));
    EXPECT_TRUE(manager->IsAdLoaded(AdFormat::Banner));
    EXPECT_FALSE(manager->IsAdLoaded(AdFormat::Rect));
    EXPECT_EQ(manager->ShowFullScreenAd(AdFormat::RewardedInterstitial).Result(),
              (AdShowResult{AdResult::NotConfigured, "No ads"}))
        << "a blank ad unit id is not configured";
    analytics->Take();

    // No rect unit is configured, yet its revenue is reported: paid events are heard whether or
    // not an ad of that kind was set up.
    MaxSdkCallbacks::MRec().OnAdRevenuePaidEvent.Raise("rect-unit", [] {
        engine::MaxAdInfo info;
        info.AdUnitIdentifier = "rect-unit";
        info.NetworkName = "Pangle";
        info.Revenue = 0.002;
        info.RevenuePrecision = "estimated";
        return info;
    }());
    engine::MaxAdInfo unknown;
    // Revenue whose precision is undefined or empty is left out, so neither of these two events
    // reaches analytics.
    unknown.RevenuePrecision = "undefined";
    MaxSdkCallbacks::Rewarded().OnAdRevenuePaidEvent.Raise("rewarded-unit", unknown);
    unknown.RevenuePrecision = "";
    MaxSdkCallbacks::Rewarded().OnAdRevenuePaidEvent.Raise("rewarded-unit", unknown);
    EXPECT_EQ(analytics->Take(), std::vector<std::string>{"revenue 2 Pangle 0.002 USD Rect rect-unit"});

    manager->OpenInspector();
    EXPECT_EQ(MaxSdk::CallNames().back(), "ShowMediationDebugger");
}

TEST_F(MediationService, ARewardedAdWatchedToTheEndCompletesAndTheNextOneLoads) {
    MaxSdk::AdScript script;
    // The placeholder has to stay open for two seconds before it gives its reward.
    script.placeholderSeconds = 2.0f;
    MaxSdk::SetAdScript(MaxAdKind::Rewarded, script);
    auto manager = Build(false);
    auto started = manager->Initialize(1.0f, {});
    Step(5);
    ASSERT_TRUE(manager->IsAdLoaded(AdFormat::Rewarded));
    analytics->Take();

    for (const bool waited : {true, false}) {
        auto shown = Orvane::AdsManagerExtensions::ShowRewardedAd(*manager);
        Step(2);
        EXPECT_TRUE(MaxSdk::IsShowingAd());
        EXPECT_TRUE(audio->IsMuted());
        EXPECT_EQ(Overlays(), 1);
        // With the two frames above, 22 frames make 2.2 seconds, past the two-second mark, so the
        // close completes the show; seven frames make only 0.7 seconds and the close cancels it.
        Step(waited ? 20 : 5);
        MaxSdk::CloseAd();
        // The answer comes some frames after the close, because the bridge still waits for a late
        // reward.
        StepUntil(shown, 10);
        ASSERT_TRUE(shown.IsCompleted());
        EXPECT_FALSE(audio->IsMuted());
        EXPECT_FALSE(Orvane::BackgroundManager::Instance().IsLocked());
        EXPECT_EQ(Overlays(), 0);
        if (waited) {
            EXPECT_EQ(shown.Result(), (AdShowResult{AdResult::Completed, ""}));
            EXPECT_EQ(analytics->Take(),
                      (std::vector<std::string>{
                          "revenue 2 AppLovin 0.0015 USD Rewarded rewarded-unit", "conv_rewarded_completed {}",
                          "track_ad {ad_format='rewarded' ad_result='completed' ad_message=''}"}));
        } else {
            // A canceled show still reports its revenue and result, but no conv_rewarded_completed
            // event.
            EXPECT_EQ(shown.Result(), (AdShowResult{AdResult::Canceled, "Canceled"}));
            EXPECT_EQ(analytics->Take(),
                      (std::vector<std::string>{
                          "revenue 2 AppLovin 0.0015 USD Rewarded rewarded-unit",
                          "track_ad {ad_format='rewarded' ad_result='canceled' ad_message='Canceled'}"}));
        }
        // The used ad is gone at once; its successor needs a few frames to load.
        EXPECT_FALSE(manager->IsAdLoaded(AdFormat::Rewarded));
        Step(3);
        EXPECT_TRUE(manager->IsAdLoaded(AdFormat::Rewarded)) << "a new ad loads after every show";
    }
}

TEST_F(MediationService, FailedLoadsAreRetriedAndAShowWithoutAnAdAnswersNotLoaded) {
    MaxSdk::AdScript script;
    script.load = MaxSdk::LoadAnswer::NoFill;
    MaxSdk::SetAdScript(MaxAdKind::Interstitial, script);
    auto manager = Build(false);
    manager->Initialize(1.0f, {});
    Step(30);
    auto refused = Orvane::AdsManagerExtensions::ShowInterstitialAd(*manager);
    EXPECT_EQ(refused.Result(), (AdShowResult{AdResult::NotLoaded, "No ads"}));
    EXPECT_EQ(analytics->Take().back(),
              "track_ad {ad_format='interstitial' ad_result='not_loaded' ad_message='No ads'}");
    // The new script must be picked up by the next retry, without a new manager or a call to load.
    MaxSdk::SetAdScript(MaxAdKind::Interstitial, {});
    // With waits of two and then four seconds, the next try falls about six seconds after the
    // first load; 30 and 50 frames together make eight.
    Step(50);
    EXPECT_TRUE(manager->IsAdLoaded(AdFormat::Interstitial)) << "the retry after the delay loads it";
}

// Every way a stand-in show ends, the two the watchdog ends included: the sound, the lock and the
// input-blocking overlay are back once the request is answered.
struct ShowEnding {
    MaxSdk::ShowAnswer show;
    // Counts only for a show that is displayed: 1 second ends by itself, while 1000 outlast the
    // watchdog's close limit.
    float placeholderSeconds;
    AdShowResult answer;
    int frames;  // of 0.1 s, at most
};

class ShowEndings : public MediationService, public ::testing::WithParamInterface<ShowEnding> {};

TEST_P(ShowEndings, AreAnsweredAndRestoreEverything) {
    const ShowEnding& c = GetParam();
    MaxSdk::SetAutoClose(true);  // as in a headless run: the placeholder goes when its time is up
    MaxSdk::AdScript script;
    script.show = c.show;
    script.placeholderSeconds = c.placeholderSeconds;
    MaxSdk::SetAdScript(MaxAdKind::Interstitial, script);
    auto manager = Build(false);
    manager->Initialize(1.0f, {});
    Step(5);
    analytics->Take();
    auto shown = Orvane::AdsManagerExtensions::ShowInterstitialAd(*manager);
    // No frame has been stepped since the request: sound, lock and overlay have to change within
    // the call itself.
    EXPECT_TRUE(audio->IsMuted());
    EXPECT_TRUE(Orvane::BackgroundManager::Instance().IsLocked());
    EXPECT_EQ(Overlays(), 1);
    // A second show while one is open is refused at once and must leave the first untouched.
    EXPECT_EQ(Orvane::AdsManagerExtensions::ShowRewardedAd(*manager).Result().first, AdResult::Capped);
    StepUntil(shown, c.frames);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), c.answer);
    EXPECT_FALSE(audio->IsMuted());
    EXPECT_FALSE(Orvane::BackgroundManager::Instance().IsLocked());
    EXPECT_EQ(Overlays(), 0);
    const std::vector<std::string> events = analytics->Take();
    ASSERT_FALSE(events.empty());
    // Only the last event is checked, since a show that was displayed may report revenue before
    // it.
    EXPECT_EQ(events.back(), "track_ad {ad_format='interstitial' ad_result='" +
                                 std::string(Orvane::AnalyticsName(c.answer.first)) + "' ad_message='" +
                                 c.answer.second + "'}");
}

// The frame counts are upper bounds of 0.1 seconds each: 100 frames cover the display limit of
// five seconds, and 1400 frames, or 140 seconds, cover the close limit of 120.
INSTANTIATE_TEST_SUITE_P(
    MediationService, ShowEndings,
    ::testing::Values(ShowEnding{MaxSdk::ShowAnswer::Show, 1.0f, {AdResult::Completed, ""}, 30},
                      ShowEnding{MaxSdk::ShowAnswer::DisplayFailure, 1.0f, {AdResult::Failed, "Display failed"}, 10},
                      ShowEnding{MaxSdk::ShowAnswer::Never, 1.0f, {AdResult::Failed, "Ad did not show"}, 100},
                      ShowEnding{MaxSdk::ShowAnswer::Show, 1000.0f, {AdResult::Failed, "Ad did not close"}, 1400}));

TEST_F(MediationService, ViewAdsArePlacedThroughTheService) {
    auto manager = Build();
    manager->Initialize(1.0f, {});
    Step(5);
    // On this screen one unit is one pixel. x is (720 - 320) / 2 = 200; with y counted from the
    // bottom, the lower edge lies at 1280 - 1230 - 50 = 0.
    EXPECT_EQ(manager->GetAdSize(AdFormat::Banner), (engine::Vector2{320.0f, 50.0f}));
    // The bottom banner's top-left corner is (200, 1230) on the 720 x 1280 screen.
    EXPECT_EQ(manager->GetAdPosition(AdFormat::Banner), (engine::Vector2{200.0f, 0.0f}));
    Orvane::AdsManagerExtensions::SetBannerAdVisible(*manager, true);
    EXPECT_TRUE(MaxSdk::IsViewVisible("banner-unit"));
    // The anchor is the middle of the banner's lower edge, so the point (360, 640) gives a left
    // side of 360 - 160 = 200 and a top of 1280 - 640 - 50 = 590.
    manager->SetBannerAdAnchor({0.5f, 0.0f});
    Orvane::AdsManagerExtensions::SetBannerAdPosition(*manager, engine::Vector2{360.0f, 640.0f});
    EXPECT_FLOAT_EQ(MaxSdk::GetBannerLayout("banner-unit").x, 200.0f);
    EXPECT_FLOAT_EQ(MaxSdk::GetBannerLayout("banner-unit").y, 590.0f);
    manager->DisableAds();
    EXPECT_FALSE(MaxSdk::IsViewVisible("banner-unit"));
}

}  // namespace
