/*
 * Checks the ad objects between the service and an SDK bridge: the wrapper that keeps loading a
 * full-screen ad, the base full-screen and banner ads, and the null objects. Fakes hold the
 * answers, so a test decides when a load or show ends and then compares the counted calls, the
 * observers' notices or the log. Retry delays run on stepped game time, not on the wall clock.
 * Banner settings made on the ad become recorded bridge calls, which Take hands over and clears.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "core/services/ServiceLocator.h"
#include "monetization/ads/objects/AutoLoadAd.h"
#include "monetization/ads/objects/BaseBannerAd.h"
#include "monetization/ads/objects/BaseFullScreenAd.h"
#include "monetization/ads/objects/NullAds.h"
#include "platform/core/Time.h"

namespace {

using AdsTests::FakeBannerBridge;
using AdsTests::FakeFullScreenAd;
using Orvane::AdResult;
using Orvane::AdShowResult;
using Orvane::Internal::AdObserver;

class AdObjects : public AdsTests::AdsTest {};

// The game times at which a wrapped ad that never loads is asked again.
TEST_F(AdObjects, FailedLoadsAreRetriedAfterAGrowingDelayOfGameTime) {
    auto fake = std::make_shared<FakeFullScreenAd>();
    auto ad = Orvane::Internal::AdExtensions::AutoLoad(std::static_pointer_cast<Orvane::Internal::IFullScreenAd>(fake));
    ad->Initialize();
    EXPECT_EQ(fake->initializations, 1);
    std::vector<float> asked;
    // The load made by Initialize is already counted here, so only the retries are recorded.
    int seen = fake->loads;
    // The expected waits add up to 254 seconds; 3000 frames of 0.1 seconds give 300, enough for
    // all eight retries while still bounding the loop.
    for (int frame = 0; frame < 3000 && asked.size() < 8; ++frame) {
        engine::FrameClock::Step(0.1f);
        if (fake->loads != seen) {
            seen = fake->loads;
            asked.push_back(engine::Time::TimeSinceStart());
        }
    }
    // Asked 2, 4, 8, 16, 32, 64, 64, 64 seconds apart (give or take the frame that ends a wait).
    const std::vector<float> gaps{2.0f, 4.0f, 8.0f, 16.0f, 32.0f, 64.0f, 64.0f, 64.0f};
    ASSERT_EQ(asked.size(), gaps.size());
    float previous = 0.0f;
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        EXPECT_NEAR(asked[i] - previous, gaps[i], 0.15f) << i;
        previous = asked[i];
    }
    engine::Time::SetTimeScale(0.0f);
    Step(1000);
    EXPECT_EQ(fake->loads, seen) << "the waits stand still with game time";
}

TEST_F(AdObjects, LoadsJoinTheRunningLoopAndEveryShowStartsANewOne) {
    auto fake = std::make_shared<FakeFullScreenAd>();
    // With no preset answer the load stays open, so the Load below meets a loop that is still
    // running.
    fake->loadAnswer.reset();
    auto ad = Orvane::Internal::AdExtensions::AutoLoad(std::static_pointer_cast<Orvane::Internal::IFullScreenAd>(fake));
    ad->Initialize();
    auto joined = ad->Load();
    EXPECT_EQ(fake->loads, 1) << "one load reaches the ad per attempt";
    fake->load.SetResult(true);
    EXPECT_TRUE(joined.IsCompleted());
    EXPECT_TRUE(joined.Result());

    fake->loaded = true;
    auto shown = ad->Show();
    EXPECT_EQ(fake->loads, 1);
    fake->show.SetResult({AdResult::Completed, ""});
    EXPECT_EQ(shown.Result(), (AdShowResult{AdResult::Completed, ""}));
    EXPECT_EQ(fake->loads, 2) << "a completed show loads the next ad";
    // Ends the loop started by the completed show, so the load counted after the failing show is a
    // further one.
    fake->load.SetResult(true);

    // The fake throws straight out of Show; the wrapper has to turn that into a faulted task and
    // still start a load.
    fake->showThrows = true;
    auto broken = ad->Show();
    EXPECT_TRUE(broken.IsFaulted());
    EXPECT_EQ(fake->loads, 3) << "a failed show loads as well";
}

TEST_F(AdObjects, AnErrorOfTheWrappedLoadEndsTheLoopAndTheNextLoadStartsAfresh) {
    auto fake = std::make_shared<FakeFullScreenAd>();
    fake->loadThrows = true;
    auto ad = Orvane::Internal::AdExtensions::AutoLoad(std::static_pointer_cast<Orvane::Internal::IFullScreenAd>(fake));
    auto failed = ad->Load();
    // A thrown error is handed to the caller and is not retried like a false answer, which is why
    // the count below is 2: the throwing load and the one that succeeds.
    EXPECT_TRUE(failed.IsFaulted());
    fake->loadThrows = false;
    fake->loadAnswer = true;
    auto next = ad->Load();
    EXPECT_TRUE(next.Result());
    EXPECT_EQ(fake->loads, 2);
}

TEST_F(AdObjects, ALoadLoopWhoseAdIsGoneStops) {
    auto fake = std::make_shared<FakeFullScreenAd>();
    std::weak_ptr<FakeFullScreenAd> watched = fake;
    {
        auto ad =
            Orvane::Internal::AdExtensions::AutoLoad(std::static_pointer_cast<Orvane::Internal::IFullScreenAd>(fake));
        ad->Initialize();
        fake.reset();
        Step(25);  // the loop waits for its second retry
        ASSERT_FALSE(watched.expired());
        EXPECT_EQ(watched.lock()->loads, 2);
    }
    EXPECT_TRUE(watched.expired()) << "the waiting loop does not keep the ad";
    Step(2000);  // would touch the freed ad if it went on
}

TEST_F(AdObjects, AFullScreenAdRefusesBeforeItIsReadyAndLogsEveryAnswer) {
    auto log = std::make_shared<AdsTests::RecordingLog>();
    Orvane::ServiceLocator locator;
    locator.Provide(Orvane::Type::Of<Orvane::ILogManager>(), log);

    // Load returns the task of the current source, so the test must swap in a new source before a
    // further load can be answered; Show answers at once with answer.
    struct Bridge final : Orvane::Internal::IFullScreenAdBridge {
        void Initialize() override { ++initializations; }
        [[nodiscard]] bool IsLoaded() const override { return loaded; }
        engine::Task<Orvane::AdLoadResult> Load() override { return load.GetTask(); }
        engine::Task<AdShowResult> Show() override { return engine::Task<AdShowResult>::FromResult(answer); }
        void Dispose() override {}
        int initializations = 0;
        bool loaded = false;
        AdShowResult answer{AdResult::Completed, ""};
        engine::TaskCompletionSource<Orvane::AdLoadResult> load;
    };
    auto bridge = std::make_shared<Bridge>();
    auto ad = std::make_shared<Orvane::Internal::BaseFullScreenAd>(locator, bridge);
    std::vector<std::string> heard;
    auto handle = ad->AddObserver(AdObserver{.OnLoaded = [&heard] { heard.push_back("loaded"); },
                                             .OnFailedToLoad = [&heard](const std::string& m) { heard.push_back(m); },
                                             .OnVisibilityChanged = {}});

    // This refusal reaches neither the observer nor the log: heard and the log lines below hold no
    // entry for it.
    EXPECT_FALSE(ad->Load().Result()) << "no load before Initialize";
    EXPECT_EQ(ad->Show().Result(), (AdShowResult{AdResult::NotInitialized, "No ads"}));
    ad->Initialize();
    EXPECT_EQ(ad->Show().Result(), (AdShowResult{AdResult::NotLoaded, "No ads"}));
    auto loading = ad->Load();
    bridge->load.SetResult({false, "No fill"});
    EXPECT_FALSE(loading.Result());
    bridge->load = {};
    auto loaded = ad->Load();
    bridge->load.SetResult({true, ""});
    EXPECT_TRUE(loaded.Result());
    bridge->loaded = true;
    EXPECT_EQ(ad->Show().Result(), (AdShowResult{AdResult::Completed, ""}));
    EXPECT_EQ(heard, (std::vector<std::string>{"No fill", "loaded"}));
    // Each line holds the path and line number passed with the log call, so 43 and 50 have to
    // match those values exactly. The successful load leaves no line, while a completed show is
    // logged with an empty message.
    EXPECT_EQ(log->lines, (std::vector<std::string>{
                              "BaseFullScreenAd:50 Show: result=NotInitialized message=No ads",
                              "BaseFullScreenAd:50 Show: result=NotLoaded message=No ads",
                              "BaseFullScreenAd:43 Load: message=No fill",
                              "BaseFullScreenAd:50 Show: result=Completed message=",
                          }));
}

// Joins a banner ad to a fake bridge and turns each observer notice into a word in heard.
// Initialize is left to the tests, so they can also check what happens before it.
class ViewAd : public AdsTests::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        bridge = std::make_shared<FakeBannerBridge>();
        ad = std::make_shared<Orvane::Internal::BaseBannerAd>(locator, bridge);
        handle = ad->AddObserver(
            AdObserver{.OnLoaded = [this] { heard.push_back("loaded"); },
                       .OnFailedToLoad = [this](const std::string& message) { heard.push_back("failed " + message); },
                       .OnVisibilityChanged = [this](bool visible) { heard.push_back(visible ? "shown" : "hidden"); }});
    }

    Orvane::ServiceLocator locator;
    std::shared_ptr<FakeBannerBridge> bridge;
    std::shared_ptr<Orvane::Internal::BaseBannerAd> ad;
    Orvane::ObserverHandlePtr handle;
    std::vector<std::string> heard;
};

TEST_F(ViewAd, SettingsWaitForInitializeAndAreThenPushedToTheBridge) {
    ad->SetIsVisible(true);
    ad->SetIsVisible(true);
    ad->SetRelativePosition(Orvane::AdPosition::Top);
    EXPECT_TRUE(bridge->Take().empty());
    EXPECT_EQ(heard, std::vector<std::string>{"shown"}) << "raised once, also before Initialize";
    ad->Initialize();
    // The stored settings follow Initialize: visibility first, then the edge, which is sent twice.
    EXPECT_EQ(bridge->Take(), (std::vector<std::string>{"Initialize", "show", "top", "top"}));
    ad->SetRelativePosition(Orvane::AdPosition::Top);
    EXPECT_TRUE(bridge->Take().empty()) << "the same edge again does nothing";
    bridge->callback(false, "No fill");
    bridge->callback(true, "");
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "failed No fill", "loaded"}));
}

TEST_F(ViewAd, APointPlacesTheAnchorThereOnceLoadedAndVisible) {
    ad->Initialize();
    // Drops the calls made by Initialize, so the next Take shows only those caused by the
    // settings.
    bridge->Take();
    // The centre anchor lies half of this size, 150 by 125, from the top-left corner. Ad positions
    // count y upwards from the bottom of the screen and the bridge counts it downwards from the
    // top, hence the 1280 in the sum below.
    bridge->size = {300.0f, 250.0f};
    ad->SetAnchor({0.5f, 0.5f});
    ad->SetPosition({100.0f, 200.0f});
    EXPECT_EQ(bridge->Take(), std::vector<std::string>{"bottom"}) << "not placed before it is loaded and shown";
    bridge->loaded = true;
    ad->SetIsVisible(true);
    // Top-left corner: (100 - 150, 1280 - 200 - 125).
    EXPECT_EQ(bridge->Take(), (std::vector<std::string>{"show", "at -50,955"}));
    ad->SetPosition({100.0f, 200.000001f});
    EXPECT_TRUE(bridge->Take().empty()) << "a change below 1e-5 is ignored";
    EXPECT_EQ(ad->Position(), (engine::Vector2{100.0f, 200.0f}));
    ad->SetRelativePosition(Orvane::AdPosition::Top);
    EXPECT_EQ(bridge->Take(), std::vector<std::string>{"top"}) << "back to edge placement";
    // At an edge the position follows the bridge's layout: top-left (210, 0) with anchor (0.5, 0.5).
    bridge->position = {210.0f, 0.0f};
    // x is 210 + 0.5 * 300 = 360 and y is 1280 - 0 - 0.5 * 250 = 1155.
    EXPECT_EQ(ad->Position(), (engine::Vector2{360.0f, 1155.0f}));
}

TEST_F(ViewAd, NullObjectsKeepTheirSettingsAndNeverLoad) {
    Orvane::Internal::NullBannerAd banner;
    int events = 0;
    auto registration = banner.AddObserver(AdObserver{.OnLoaded = [&events] { ++events; },
                                                      .OnFailedToLoad = {},
                                                      .OnVisibilityChanged = [&events](bool) { ++events; }});
    banner.SetIsVisible(true);
    EXPECT_TRUE(banner.IsVisible());
    EXPECT_EQ(banner.RelativePosition(), Orvane::AdPosition::Top);
    EXPECT_FALSE(banner.Load().Result());
    EXPECT_EQ(events, 0);

    // The result and message given here are what the full-screen ad it creates answers to Show.
    Orvane::Internal::NullAdsBridge nullBridge(AdResult::NotConfigured, "No ads");
    auto fullScreen = nullBridge.CreateRewardedAd();
    EXPECT_EQ(fullScreen->Show().Result(), (AdShowResult{AdResult::NotConfigured, "No ads"}));
    EXPECT_FALSE(fullScreen->IsLoaded());
    EXPECT_EQ(nullBridge.CreateBannerAd()->Size(), (engine::Vector2{0.0f, 0.0f}));
    // The null loader answers true, so an absent pre-bid step does not count as a failure.
    EXPECT_TRUE(Orvane::Internal::NullAmazonAdLoader().Load().Result().first);
}

}  // namespace
