/*
 * Drives the ads manager over a fake back end and checks what it returns, what it sends to
 * analytics, and what it leaves behind in the sound, the background lock and the input overlay.
 * The fake hands out four full-screen ads that the test keeps hold of, so a test requests a show,
 * inspects the state while the ad is up, and then completes the ad's pending task to end it. Most
 * tests first call Start, which completes the SDK start; the tests of starting itself hold that
 * answer back and move game time forward in steps. Tasks are inspected directly, and a failure
 * surfaces when Result is called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "core/services/ServiceLocator.h"
#include "monetization/ads/core/AdsManagerExtensions.h"
#include "monetization/ads/core/BaseAdsManager.h"
#include "monetization/ads/objects/BaseBannerAd.h"
#include "monetization/ads/objects/NullAds.h"
#include "platform/core/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Canvas.h"
#include "presentation/audio/NullAudioManager.h"

namespace {

using AdsTests::FakeBannerBridge;
using AdsTests::FakeFullScreenAd;
using AdsTests::RecordingAnalytics;
using Orvane::AdFormat;
using Orvane::AdResult;
using Orvane::AdShowResult;
using Orvane::BackgroundManager;
using Orvane::Internal::BaseAdsManager;

// A back end whose four full-screen ads are fakes and whose banner is a base ad over a fake
// bridge; its start is answered by the test.
class FakeAdsBridge final : public Orvane::Internal::IAdsBridge {
public:
    // The listener is stored before the possible throw, so it is known even when the start fails.
    // This is no coroutine, so the exception leaves the call itself instead of arriving in a
    // faulted task, and the manager has to cope with a call that returns no task at all.
    engine::Task<bool> Initialize(Orvane::Internal::IAdListener& adListener) override {
        listener = &adListener;
        if (startThrows) {
            throw std::runtime_error("no SDK");
        }
        return start.GetTask();
    }
    engine::Task<> OpenInspector() override {
        ++inspections;
        return engine::CompletedTask();
    }
    // The real banner class runs here, over a bridge the test also holds. What the manager asks of
    // the banner can therefore be read back as calls recorded by bannerBridge.
    std::shared_ptr<Orvane::Internal::IBannerAd> CreateBannerAd() override {
        return std::make_shared<Orvane::Internal::BaseBannerAd>(locator, bannerBridge);
    }
    std::shared_ptr<Orvane::Internal::IBannerAd> CreateRectAd() override {
        return std::make_shared<Orvane::Internal::NullBannerAd>();
    }
    std::shared_ptr<Orvane::Internal::IFullScreenAd> CreateAppOpenAd() override { return ads[0]; }
    std::shared_ptr<Orvane::Internal::IFullScreenAd> CreateInterstitialAd() override { return ads[1]; }
    std::shared_ptr<Orvane::Internal::IFullScreenAd> CreateRewardedInterstitialAd() override { return ads[2]; }
    std::shared_ptr<Orvane::Internal::IFullScreenAd> CreateRewardedAd() override { return ads[3]; }

    // Maps a full-screen format to its fake: value 2 gives ads[0], the app open ad, and value 5
    // gives ads[3], the rewarded one. The vector's order must follow the enumeration and the
    // Create methods above. A view format must not be passed, as a value below 2 would index
    // outside the vector.
    FakeFullScreenAd& Ad(AdFormat format) { return *ads[static_cast<int>(format) - 2]; }

    Orvane::ServiceLocator locator;
    std::shared_ptr<FakeBannerBridge> bannerBridge = std::make_shared<FakeBannerBridge>();
    std::vector<std::shared_ptr<FakeFullScreenAd>> ads{
        std::make_shared<FakeFullScreenAd>(), std::make_shared<FakeFullScreenAd>(),
        std::make_shared<FakeFullScreenAd>(), std::make_shared<FakeFullScreenAd>()};
    // Pending until a test sets it, which lets a test place the SDK's answer before, during or
    // after the manager's time-out.
    engine::TaskCompletionSource<bool> start;
    bool startThrows = false;
    Orvane::Internal::IAdListener* listener = nullptr;
    int inspections = 0;
};

class AdsService : public AdsTests::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        bridge = std::make_shared<FakeAdsBridge>();
        analytics = std::make_shared<RecordingAnalytics>();
        audio = std::make_shared<Orvane::NullAudioManager>();
        // The manager is only constructed here, not started, so that each test can choose how the
        // start goes.
        manager = std::make_shared<BaseAdsManager>(bridge, analytics, audio);
    }

    // Starts the service with the SDK answering at once, so every ad is initialised.
    void Start() {
        // The answer is set before Initialize asks for it, so the awaited task is already complete
        // and the start finishes inside the call, without any frame being stepped. A failed ASSERT
        // in this helper returns from the helper, not from the calling test.
        bridge->start.SetResult(true);
        auto started = manager->Initialize(1.0f, {});
        ASSERT_TRUE(started.IsCompleted());
    }

    std::shared_ptr<FakeAdsBridge> bridge;
    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<Orvane::NullAudioManager> audio;
    std::shared_ptr<BaseAdsManager> manager;
};

TEST_F(AdsService, EachOutcomeOfEachFullScreenFormatIsAnsweredAndReported) {
    Start();
    const struct {
        AdFormat format;
        std::string formatName;
        std::string conversion;
    } formats[] = {
        {AdFormat::AppOpen, "app_open", "conv_app_open_completed"},
        {AdFormat::Interstitial, "interstitial", "conv_interstitial_completed"},
        {AdFormat::RewardedInterstitial, "rewarded_interstitial", "conv_interstitial_rewarded_completed"},
        {AdFormat::Rewarded, "rewarded", "conv_rewarded_completed"},
    };
    const struct {
        AdShowResult answer;
        std::string resultName;
    } outcomes[] = {
        {{AdResult::Completed, "done"}, "completed"},
        {{AdResult::Canceled, "Canceled"}, "canceled"},
        {{AdResult::Failed, "sdk said no"}, "failed"},
        {{AdResult::NotLoaded, "No ads"}, "not_loaded"},
        {{AdResult::NotInitialized, "No ads"}, "not_initialized"},
        {{AdResult::NotConfigured, "No ads"}, "not_configured"},
    };
    // Four formats times six outcomes make 24 shows on one manager. Each show must leave it ready
    // for the next, and the same fake must give out an unfinished task every time, which the first
    // check in the loop confirms.
    for (const auto& f : formats) {
        for (const auto& o : outcomes) {
            auto shown = manager->ShowFullScreenAd(f.format);
            EXPECT_FALSE(shown.IsCompleted());
            EXPECT_TRUE(analytics->events.empty()) << "nothing is sent while the ad is on screen";
            bridge->Ad(f.format).show.SetResult(o.answer);
            ASSERT_TRUE(shown.IsCompleted());
            EXPECT_EQ(shown.Result(), o.answer);
            std::vector<std::string> expected;
            // Only a completed show sends a conversion event, and it goes ahead of the general
            // one. A rewarded ad answered with "done" gives "conv_rewarded_completed {}" and then
            // track_ad with the result 'completed' and the message 'done'; a canceled one gives
            // track_ad alone.
            if (o.answer.first == AdResult::Completed) {
                expected.push_back(f.conversion + " {}");
            }
            expected.push_back("track_ad {ad_format='" + f.formatName + "' ad_result='" + o.resultName +
                               "' ad_message='" + o.answer.second + "'}");
            // Take also empties the record, which the check for no events in the next pass relies
            // on.
            EXPECT_EQ(analytics->Take(), expected) << f.formatName << " " << o.resultName;
        }
    }
}

// The sound, the lock and the input-blocking overlay around a show, for every way a show can end.
TEST_F(AdsService, EveryWayOutOfAShowRestoresTheSoundReleasesTheLockAndRemovesTheOverlay) {
    Start();
    const struct {
        std::string ending;
        std::function<void(FakeFullScreenAd&)> end;
        bool fails;
    } endings[] = {
        {"completed",
         [](FakeFullScreenAd& ad) {
             ad.show.SetResult({AdResult::Completed, ""});
         },
         false},
        {"canceled",
         [](FakeFullScreenAd& ad) {
             ad.show.SetResult({AdResult::Canceled, "Canceled"});
         },
         false},
        {"failed to show",
         [](FakeFullScreenAd& ad) {
             ad.show.SetResult({AdResult::Failed, "No renderer"});
         },
         false},
        {"the ad raising",
         [](FakeFullScreenAd& ad) { ad.show.SetException(std::make_exception_ptr(std::runtime_error("ad broke"))); },
         true},
    };
    for (const auto& e : endings) {
        // Both starting states are needed: with the sound already muted, a manager that simply
        // unmuted after the ad would pass the false case and fail the true one. The earlier state
        // has to be remembered for each show.
        for (const bool mutedBefore : {false, true}) {
            audio->SetIsMuted(mutedBefore);
            auto shown = manager->ShowFullScreenAd(AdFormat::Rewarded);
            EXPECT_TRUE(audio->IsMuted()) << e.ending;
            EXPECT_TRUE(BackgroundManager::Instance().IsLocked()) << e.ending;
            EXPECT_EQ(Overlays(), 1) << e.ending << ": input is blocked while the ad is up";
            e.end(bridge->Ad(AdFormat::Rewarded));
            // A task that ended in an exception counts as completed too, so this holds for all
            // four endings, and IsFaulted then tells the raising ad from the rest. A result of
            // Failed is an ordinary answer, not a fault.
            ASSERT_TRUE(shown.IsCompleted()) << e.ending;
            EXPECT_EQ(shown.IsFaulted(), e.fails) << e.ending;
            EXPECT_EQ(audio->IsMuted(), mutedBefore) << e.ending;
            EXPECT_FALSE(BackgroundManager::Instance().IsLocked()) << e.ending;
            EXPECT_EQ(Overlays(), 0) << e.ending;
        }
    }
}

TEST_F(AdsService, AnOverlayThatCannotBeShownFailsTheRequestBeforeTheAd) {
    Start();
    // Clearing the templates leaves the overlay nothing to be made from, so the request fails with
    // invalid_argument. The zero shows prove that the overlay comes before the ad, and the checks
    // after it prove that neither the mute nor the lock outlasts the failure.
    engine::Templates::Clear();
    auto shown = manager->ShowFullScreenAd(AdFormat::Interstitial);
    ASSERT_TRUE(shown.IsFaulted());
    EXPECT_THROW(shown.Result(), std::invalid_argument);
    EXPECT_EQ(bridge->Ad(AdFormat::Interstitial).shows, 0);
    EXPECT_FALSE(audio->IsMuted());
    EXPECT_FALSE(BackgroundManager::Instance().IsLocked());
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(AdsService, ASecondRequestWhileAShowHoldsTheLockIsCappedWithoutAnyReport) {
    Start();
    auto first = manager->ShowFullScreenAd(AdFormat::Rewarded);
    // The lock covers all full-screen formats, so the same format and a different one are both
    // turned away at once, while the first show is still pending. Neither refusal is reported,
    // because the lock belongs to the manager's own show.
    auto second = manager->ShowFullScreenAd(AdFormat::Rewarded);
    auto other = manager->ShowFullScreenAd(AdFormat::Interstitial);
    EXPECT_EQ(Overlays(), 1) << "a refused request blocks nothing";
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result(), (AdShowResult{AdResult::Capped, "Capped"}));
    EXPECT_EQ(other.Result(), (AdShowResult{AdResult::Capped, "Capped"}));
    EXPECT_TRUE(analytics->events.empty());
    // The lock counts its calls, so one stray Unlock from a refused request would bring it to zero
    // while the first ad is still up.
    EXPECT_TRUE(BackgroundManager::Instance().IsLocked()) << "the refused requests did not unlock";
    bridge->Ad(AdFormat::Rewarded).show.SetResult({AdResult::Completed, ""});
    EXPECT_EQ(analytics->Take(),
              (std::vector<std::string>{"conv_rewarded_completed {}",
                                        "track_ad {ad_format='rewarded' ad_result='completed' ad_message=''}"}));
    EXPECT_FALSE(BackgroundManager::Instance().IsLocked());

    // A lock held by someone else is reported like any refusal.
    BackgroundManager::Instance().Lock();
    // No show of this manager is running now, so the refusal has the same result as before but
    // does send a track_ad event with 'capped'.
    auto refused = manager->ShowFullScreenAd(AdFormat::AppOpen);
    EXPECT_EQ(refused.Result(), (AdShowResult{AdResult::Capped, "Capped"}));
    EXPECT_EQ(analytics->Take(),
              std::vector<std::string>{"track_ad {ad_format='app_open' ad_result='capped' ad_message='Capped'}"});
    // The lock is a shared instance that outlives the manager, so the test gives back the lock it
    // took itself.
    BackgroundManager::Instance().Unlock();
}

TEST_F(AdsService, AShowThatFailsRestoresEverythingAndReportsNothing) {
    Start();
    // Here the ad fails on its own, before the test answers anything, unlike the raising case
    // above, where the fault comes while the ad is already up.
    bridge->Ad(AdFormat::Interstitial).showThrows = true;
    auto shown = manager->ShowFullScreenAd(AdFormat::Interstitial);
    ASSERT_TRUE(shown.IsFaulted());
    EXPECT_THROW(shown.Result(), std::runtime_error);
    EXPECT_FALSE(audio->IsMuted());
    EXPECT_FALSE(BackgroundManager::Instance().IsLocked());
    EXPECT_EQ(Overlays(), 0);
    EXPECT_TRUE(analytics->events.empty());
    // The next request is not refused by a lock left behind.
    bridge->Ad(AdFormat::Interstitial).showThrows = false;
    auto next = manager->ShowFullScreenAd(AdFormat::Interstitial);
    bridge->Ad(AdFormat::Interstitial).show.SetResult({AdResult::Completed, ""});
    EXPECT_EQ(next.Result().first, AdResult::Completed);
}

TEST_F(AdsService, ViewFormatsAreNoFullScreenRequest) {
    Start();
    for (const AdFormat format : {AdFormat::Banner, AdFormat::Rect}) {
        // A wrong format is reported through the returned task, not thrown by the call, so the
        // error appears when Result is read. It must also be refused without keeping the lock, the
        // mute or the overlay, as the checks after the loop show.
        auto shown = manager->ShowFullScreenAd(format);
        ASSERT_TRUE(shown.IsFaulted());
        try {
            shown.Result();
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), "Invalid ad format");
        }
    }
    EXPECT_FALSE(BackgroundManager::Instance().IsLocked());
    EXPECT_FALSE(audio->IsMuted());
    EXPECT_EQ(Overlays(), 0);
    // The setters return no task, so for a full-screen format they throw directly. The queries
    // below do not throw: loading is answered by the ad itself, visibility is false and the size
    // is zero.
    EXPECT_THROW(manager->SetAdVisible(AdFormat::Rewarded, true), std::invalid_argument);
    EXPECT_THROW(manager->SetAdPosition(AdFormat::AppOpen, Orvane::AdPosition::Top), std::invalid_argument);
    EXPECT_THROW(manager->SetAdPosition(AdFormat::Interstitial, engine::Vector2{1.0f, 2.0f}), std::invalid_argument);
    bridge->Ad(AdFormat::Interstitial).loaded = true;
    EXPECT_TRUE(manager->IsAdLoaded(AdFormat::Interstitial));
    EXPECT_FALSE(manager->IsAdVisible(AdFormat::Interstitial));
    EXPECT_EQ(manager->GetAdSize(AdFormat::Rewarded), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(manager->GetAdSize(AdFormat::Banner), (engine::Vector2{320.0f, 50.0f}));
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(AdsService, DisableAdsSwitchesOffTheViewAppOpenAndInterstitialAdsOnly) {
    Start();
    std::vector<std::string> heard;
    auto handle = manager->AddObserver(
        Orvane::AdsManagerObserver{.OnLoaded = {}, .OnVisibilityChanged = [&heard](AdFormat format, bool visible) {
                                       heard.push_back(Orvane::ToString(format) + (visible ? " shown" : " hidden"));
                                   }});
    Orvane::AdsManagerExtensions::SetBannerAdVisible(*manager, true);
    EXPECT_TRUE(manager->IsAdVisible(AdFormat::Banner));
    manager->DisableAds();
    // The second call must change nothing: the banner is hidden already, so observers hear a
    // single "Banner hidden".
    manager->DisableAds();
    EXPECT_EQ(heard, (std::vector<std::string>{"Banner shown", "Banner hidden"}));
    EXPECT_FALSE(manager->IsAdVisible(AdFormat::Banner));

    for (const AdFormat format : {AdFormat::AppOpen, AdFormat::Interstitial}) {
        auto refused = manager->ShowFullScreenAd(format);
        // The refusal is a normal result available at once, with no report, and the ad itself is
        // never asked to show, as its count of zero confirms.
        EXPECT_EQ(refused.Result(), (AdShowResult{AdResult::Failed, "No ads"}));
        EXPECT_EQ(bridge->Ad(format).shows, 0);
    }
    EXPECT_TRUE(analytics->events.empty());
    manager->SetAdVisible(AdFormat::Banner, true);
    EXPECT_FALSE(manager->IsAdVisible(AdFormat::Banner)) << "view ads stay off";
    // Discards the calls recorded so far, so that the next Take holds nothing but the effect of
    // SetAdPosition.
    bridge->bannerBridge->Take();
    manager->SetAdPosition(AdFormat::Banner, Orvane::AdPosition::Top);
    EXPECT_EQ(bridge->bannerBridge->Take(), std::vector<std::string>{"top"}) << "placement still reaches the banner";

    // Rewarded formats keep working after ads are disabled; each show still has to be answered by
    // its fake to complete.
    for (const AdFormat format : {AdFormat::RewardedInterstitial, AdFormat::Rewarded}) {
        auto shown = manager->ShowFullScreenAd(format);
        bridge->Ad(format).show.SetResult({AdResult::Completed, ""});
        EXPECT_EQ(shown.Result().first, AdResult::Completed);
    }
}

TEST_F(AdsService, DisableAdsAfterAShowLeavesThatShowAlone) {
    Start();
    auto shown = manager->ShowFullScreenAd(AdFormat::Interstitial);
    // Disabling applies to later requests. The pending show keeps its result and both of its
    // events, the conversion and track_ad, while the next request for the same format fails at
    // once.
    manager->DisableAds();
    bridge->Ad(AdFormat::Interstitial).show.SetResult({AdResult::Completed, ""});
    EXPECT_EQ(shown.Result().first, AdResult::Completed);
    EXPECT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(manager->ShowFullScreenAd(AdFormat::Interstitial).Result(), (AdShowResult{AdResult::Failed, "No ads"}));
}

TEST_F(AdsService, InitializeCallsItsCallbackOnceWithTheStartOrFalseAtTheTimeOut) {
    // The SDK answers at 0.2 s: the callback hears true.
    std::vector<bool> heard;
    auto started = manager->Initialize(1.0f, [&heard](bool ok) { heard.push_back(ok); });
    std::vector<bool> ignored;
    // The second call arrives while the first start is pending. Its task completes together with
    // the first one's, long before its own 5 seconds are up, but its callback is dropped.
    auto again = manager->Initialize(5.0f, [&ignored](bool ok) { ignored.push_back(ok); });
    Step(2);
    EXPECT_EQ(bridge->Ad(AdFormat::Rewarded).initializations, 0) << "ads wait for the SDK";
    bridge->start.SetResult(true);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(started.IsCompleted());
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(bridge->Ad(AdFormat::Rewarded).initializations, 1);
    // A step is 0.1 s, so this takes the clock from 0.2 s to 2.2 s, past the 1 second limit. A
    // time-out left running after the SDK's answer would add a false to the list here.
    Step(20);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(ignored.empty()) << "a later call's callback is never called";
}

TEST_F(AdsService, ASlowStartIsReleasedByTheTimeOutAndTheAdsInitialiseWhenItAnswers) {
    std::vector<bool> heard;
    auto started = manager->Initialize(1.0f, [&heard](bool ok) { heard.push_back(ok); });
    // Ten steps of 0.1 s reach the limit. The time-out frees the caller and reports false, but it
    // does not abandon the start: the ads stay uninitialised until the SDK answers at 3.0 s, and
    // that late answer does not call the callback again.
    EXPECT_EQ(StepUntil(started, 30), 10) << "released at 1.0 s of game time";
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(bridge->Ad(AdFormat::Rewarded).initializations, 0);
    Step(20);
    bridge->start.SetResult(true);
    EXPECT_EQ(heard, std::vector<bool>{false}) << "once only";
    for (const auto& ad : bridge->ads) {
        EXPECT_EQ(ad->initializations, 1);
    }
}

TEST_F(AdsService, AFailingSdkStartIsLoggedAndTheAdsStillInitialise) {
    bridge->startThrows = true;
    // Capturing has to begin before Initialize, which logs the exception during the call. No step
    // is taken in this test, so the false comes from the failure itself and not from the time-out,
    // and the ads are initialised straight away.
    engine::ConsoleCapture console;
    std::vector<bool> heard;
    auto started = manager->Initialize(1.0f, [&heard](bool ok) { heard.push_back(ok); });
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "no SDK"));
    EXPECT_EQ(bridge->Ad(AdFormat::AppOpen).initializations, 1);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_TRUE(started.IsCompleted());
}

TEST_F(AdsService, PaidImpressionsReachAnalyticsUnchangedAndTheInspectorTheBridge) {
    Start();
    ASSERT_NE(bridge->listener, nullptr);
    // Plays the part of the back end, through the listener it received in Initialize. The
    // network's name, the amount, the currency and the ad unit have to come out as they went in,
    // with 0.002 neither rounded nor scaled.
    bridge->listener->OnAdPaid(Orvane::AdNetwork::AppLovin, "Pangle", 0.002, "USD", AdFormat::Rect, "rect-unit");
    EXPECT_EQ(analytics->Take(), std::vector<std::string>{"revenue 2 Pangle 0.002 USD Rect rect-unit"});
    auto opened = manager->OpenInspector();
    EXPECT_TRUE(opened.IsCompleted());
    EXPECT_EQ(bridge->inspections, 1);
    // Disposing the manager reaches each of the four full-screen ads exactly once, and is the last
    // thing the banner's bridge hears.
    manager->Dispose();
    for (const auto& ad : bridge->ads) {
        EXPECT_EQ(ad->disposals, 1);
    }
    EXPECT_EQ(bridge->bannerBridge->calls.back(), "Dispose");
}

TEST_F(AdsService, BackgroundLockCountsItsCalls) {
    auto& lock = BackgroundManager::Instance();
    lock.Lock();
    lock.Lock();
    // Two locks and one unlock leave a count of one, so nested holders cannot release each other's
    // lock. The editor variant ignores Lock, so IsLocked stays false there.
    lock.Unlock();
    EXPECT_TRUE(lock.IsLocked());
    lock.Unlock();
    EXPECT_FALSE(lock.IsLocked());
    Orvane::BackgroundManager::EditorBackgroundManager editor;
    editor.Lock();
    EXPECT_FALSE(editor.IsLocked());
}

TEST_F(AdsService, AnAdSizeConvertsIntoCanvasUnits) {
    bridge->bannerBridge->size = {720.0f, 112.0f};
    // The screen is 2/3 of the reference in both directions, so 720 pixels become 1080 units and
    // 112 become 168. The manager has not been started here, so the size must be available without
    // Initialize.
    const engine::Vector2 size = Orvane::AdsManagerExtensions::GetBannerAdSize(
        *manager, Orvane::AdsManagerExtensions::CanvasScaling{{1080.0f, 1920.0f}, 0.5f}, {720.0f, 1280.0f});
    EXPECT_NEAR(size.x, 1080.0f, 0.01f);
    EXPECT_NEAR(size.y, 168.0f, 0.01f);

    // A canvas's own scaler on the current 720 x 1280 screen.
    auto& scaler = engine::GameObject::Create("Canvas").AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080.0f, 1920.0f});
    scaler.SetMatchWidthOrHeight(0.5f);
    // This overload takes the reference and match weight from the scaler and uses the current
    // screen, so with equal settings it has to agree with the explicit form above.
    EXPECT_NEAR(Orvane::AdsManagerExtensions::GetBannerAdSize(*manager, scaler).y, 168.0f, 0.01f);
}

}  // namespace
