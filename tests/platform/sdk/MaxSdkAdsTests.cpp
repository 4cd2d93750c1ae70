/*
 * Drives the ad SDK's scripted placeholder ads through loading, showing, closing and layout, and
 * checks the events they raise. Calls such as LoadRewardedAd, ShowRewardedAd and CloseAd only set
 * things going; the events arrive when FrameClock steps, so the tests step frames before reading
 * an EventLog. SDK, clock, input and data folder are state of the whole process, which the fixture
 * resets around each test. The final test renders a placeholder and checks pixels of the saved
 * image.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/sdk/MaxSdk.h"

namespace {

using engine::MaxAdKind;
using engine::MaxSdk;
using engine::MaxSdkCallbacks;

// Every event of one format as "<event> <ad unit>" lines, in the order raised.
class EventLog {
public:
    // The handlers hold a pointer to this object, so it must stay in place for as long as events
    // of its format can be raised.
    explicit EventLog(MaxAdKind kind) : _group(MaxSdkCallbacks::Group(kind)) {
        _group.OnAdLoadedEvent.Add([this](const std::string& id, const engine::MaxAdInfo&) { Add("loaded " + id); });
        _group.OnAdLoadFailedEvent.Add([this](const std::string& id, const engine::MaxErrorInfo& error) {
            Add("load-failed " + id + " " + error.Message);
        });
        _group.OnAdDisplayedEvent.Add(
            [this](const std::string& id, const engine::MaxAdInfo&) { Add("displayed " + id); });
        _group.OnAdDisplayFailedEvent.Add(
            [this](const std::string& id, const engine::MaxErrorInfo& error, const engine::MaxAdInfo&) {
                Add("display-failed " + id + " " + error.Message);
            });
        _group.OnAdHiddenEvent.Add([this](const std::string& id, const engine::MaxAdInfo&) { Add("hidden " + id); });
        _group.OnAdReceivedRewardEvent.Add(
            [this](const std::string& id, const engine::MaxReward&, const engine::MaxAdInfo&) { Add("reward " + id); });
        _group.OnAdRevenuePaidEvent.Add([this](const std::string& id, const engine::MaxAdInfo& info) {
            Add("revenue " + id + " " + info.RevenuePrecision);
        });
    }

    // Hands over the lines and leaves the log empty, so each check sees just what happened since
    // the one before.
    std::vector<std::string> Take() { return std::exchange(_lines, {}); }

private:
    void Add(std::string line) { _lines.push_back(std::move(line)); }

    engine::MaxAdEventGroup& _group;
    std::vector<std::string> _lines;
};

class MaxSdkAds : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  ("tanks-max-ads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_folder);
        engine::DataFolder::Set(_folder);
        engine::FrameClock::Reset();
        engine::Input::Reset();
        MaxSdk::Reset();
        // A portrait target, which the layout numbers and the close button checks rely on.
        // TearDown puts the landscape size back.
        engine::RenderSystem::SetTargetSize({720, 1280});
    }
    void TearDown() override {
        MaxSdk::Reset();
        engine::Input::Reset();
        engine::FrameClock::Reset();
        engine::RenderSystem::SetTargetSize({1280, 720});
        engine::DataFolder::Set({});
        std::filesystem::remove_all(_folder);
    }

    // With the default delta ten frames make one second, the measure for the frame counts in these
    // tests.
    static void Step(int frames, float delta = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            engine::FrameClock::Step(delta);
        }
    }

    // Loads "unit" of the rewarded format and lets its answer arrive.
    static void LoadRewarded() {
        MaxSdk::LoadRewardedAd("unit");
        // Three frames are 0.3 s, enough for a load with the default delay to be answered.
        Step(3);
    }

    std::filesystem::path _folder;
    // Captures for the whole life of the fixture, so the console can be searched for anything a
    // test caused.
    engine::ConsoleCapture _console;
};

TEST_F(MaxSdkAds, LoadsAnswerOnceAfterTheirDelayAsScripted) {
    const struct {
        MaxSdk::LoadAnswer answer;
        std::vector<std::string> events;
        bool ready;
    } cases[] = {
        {MaxSdk::LoadAnswer::Fill, {"loaded unit"}, true},
        {MaxSdk::LoadAnswer::NoFill, {"load-failed unit No fill"}, false},
        {MaxSdk::LoadAnswer::Fail, {"load-failed unit server down"}, false},
        {MaxSdk::LoadAnswer::Never, {}, false},
    };
    for (const auto& c : cases) {
        MaxSdk::Reset();
        EventLog log(MaxAdKind::Interstitial);
        MaxSdk::AdScript script;
        script.load = c.answer;
        // Reaches the event for Fail only; NoFill brings its own text, "No fill".
        script.loadFailureMessage = "server down";
        script.loadDelayMilliseconds = 250;
        MaxSdk::SetAdScript(MaxAdKind::Interstitial, script);
        MaxSdk::LoadInterstitial("unit");
        MaxSdk::LoadInterstitial("unit");  // joins the pending load
        // Two frames are 0.2 s, short of the 250 ms delay. The next two bring it to 0.4 s.
        Step(2);
        EXPECT_TRUE(log.Take().empty()) << "not before the delay";
        Step(2);
        // Two load calls must give a single event, because the second joined the first.
        EXPECT_EQ(log.Take(), c.events);
        EXPECT_EQ(MaxSdk::IsInterstitialReady("unit"), c.ready);
        EXPECT_FALSE(MaxSdk::IsRewardedAdReady("unit")) << "formats are apart";
    }
}

TEST_F(MaxSdkAds, ARewardedPlaceholderGrantsItsRewardOnlyWhenItsCountdownRanOutBeforeTheClose) {
    EventLog log(MaxAdKind::Rewarded);
    for (const bool waited : {true, false}) {
        LoadRewarded();
        // Discards the "loaded" line, so the next check starts with the show.
        log.Take();
        MaxSdk::ShowRewardedAd("unit");
        EXPECT_TRUE(MaxSdk::IsShowingAd());
        EXPECT_FALSE(MaxSdk::IsRewardedAdReady("unit")) << "a show uses the loaded ad";
        Step(1);
        EXPECT_EQ(log.Take(), (std::vector<std::string>{"displayed unit", "revenue unit publisher_defined"}));
        // With the frame stepped above, this makes 52 frames or 5.2 s in one round and 11 frames
        // or 1.1 s in the other, on either side of the default countdown.
        Step(waited ? 51 : 10);
        EXPECT_EQ(MaxSdk::IsCountdownOver(), waited);
        // Closing works before the countdown is over too; leaving early costs the reward and
        // nothing else.
        EXPECT_TRUE(MaxSdk::CloseAd());
        EXPECT_FALSE(MaxSdk::IsShowingAd());
        EXPECT_TRUE(log.Take().empty()) << "events come through the frame loop";
        Step(1);
        if (waited) {
            // The reward comes ahead of "hidden", so a listener that settles the show on "hidden"
            // has already been told of it.
            EXPECT_EQ(log.Take(), (std::vector<std::string>{"reward unit", "hidden unit"}));
        } else {
            EXPECT_EQ(log.Take(), std::vector<std::string>{"hidden unit"});
        }
    }
}

TEST_F(MaxSdkAds, ShowsEndAsScripted) {
    EventLog log(MaxAdKind::Rewarded);
    // Nothing has been loaded. The show is answered with a failure event through the frame loop,
    // not with an exception.
    MaxSdk::ShowRewardedAd("unit");
    Step(1);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"display-failed unit Ad not ready"});

    MaxSdk::AdScript script;
    script.show = MaxSdk::ShowAnswer::DisplayFailure;
    script.displayFailureMessage = "no renderer";
    MaxSdk::SetAdScript(MaxAdKind::Rewarded, script);
    LoadRewarded();
    log.Take();
    MaxSdk::ShowRewardedAd("unit");
    Step(1);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"display-failed unit no renderer"});
    EXPECT_FALSE(MaxSdk::IsShowingAd());

    script.show = MaxSdk::ShowAnswer::Never;
    MaxSdk::SetAdScript(MaxAdKind::Rewarded, script);
    MaxSdk::ShowRewardedAd("unit");
    // A hundred frames are ten seconds, in which neither a display nor a failure may be reported.
    Step(100);
    EXPECT_TRUE(log.Take().empty());

    // Goes back to the default script, so the Never answer does not carry over into this part.
    script = {};
    script.grantsReward = false;
    script.placeholderSeconds = 1.0f;
    MaxSdk::SetAdScript(MaxAdKind::Rewarded, script);
    LoadRewarded();
    log.Take();
    MaxSdk::ShowRewardedAd("unit");
    // Twenty frames are 2 s against a countdown of 1 s. The countdown has run out, so the missing
    // reward is due to grantsReward alone.
    Step(20);
    MaxSdk::CloseAd();
    Step(1);
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"displayed unit", "revenue unit publisher_defined", "hidden unit"}));
}

TEST_F(MaxSdkAds, AHeadlessRunClosesThePlaceholderAfterItsTime) {
    EventLog log(MaxAdKind::Interstitial);
    MaxSdk::SetAutoClose(true);
    MaxSdk::AdScript script;
    script.placeholderSeconds = 2.0f;
    MaxSdk::SetAdScript(MaxAdKind::Interstitial, script);
    MaxSdk::LoadInterstitial("inter");
    Step(3);
    MaxSdk::ShowInterstitial("inter");
    // Nineteen frames are 1.9 s, just short of the 2 s placeholder. Three more pass that mark and
    // leave frames for the "hidden" event to arrive.
    Step(19);
    EXPECT_TRUE(MaxSdk::IsShowingAd());
    Step(3);
    EXPECT_FALSE(MaxSdk::IsShowingAd());
    // The log was not emptied on the way, so it holds the ad's whole course from load to close.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"loaded inter", "displayed inter",
                                                    "revenue inter publisher_defined", "hidden inter"}));
}

TEST_F(MaxSdkAds, TheCloseButtonIsHitTestedByPointerInput) {
    LoadRewarded();
    MaxSdk::ShowRewardedAd("unit");
    const engine::MaxRect button = MaxSdk::CloseButtonRect();
    // 360 is half the target's width of 720.
    EXPECT_GT(button.x, 360.0f) << "at the top right";
    EXPECT_LT(button.y, 200.0f);
    engine::Input::InjectPointer({0, engine::PointerPhase::Up, {100.0f, 600.0f}});
    EXPECT_TRUE(MaxSdk::IsShowingAd()) << "a touch beside the button does nothing";
    // Aims at the middle of the button. The ad must be gone as soon as the input is injected, with
    // no frame stepped in between.
    engine::Input::InjectPointer(
        {0, engine::PointerPhase::Up, {button.x + button.width * 0.5f, button.y + button.height * 0.5f}});
    EXPECT_FALSE(MaxSdk::IsShowingAd());
}

TEST_F(MaxSdkAds, ViewAdsLoadByThemselvesAndAreLaidOutAtTheirEdgeOrPoint) {
    EventLog banner(MaxAdKind::Banner);
    EventLog mrec(MaxAdKind::MRec);
    // Sets the density, the tablet flag and the height of an adaptive banner; the checks further
    // down read these back.
    MaxSdk::SetDevice({2.0f, false, 60.0f});
    MaxSdk::CreateBanner("b", engine::BannerPosition::BottomCenter);
    MaxSdk::CreateMRec("m", engine::AdViewPosition::TopCenter);
    // No load call is made: creating a view starts its load.
    Step(3);
    EXPECT_EQ(banner.Take(), std::vector<std::string>{"loaded b"});
    EXPECT_EQ(mrec.Take(), std::vector<std::string>{"loaded m"});

    // The screen is 720 x 1280 pixels, 360 x 640 units at density 2.
    const engine::MaxRect b = MaxSdk::GetBannerLayout("b");
    // The banner is centred at the bottom edge: (360 - 320) / 2 = 20 across, and 640 - 50 = 590
    // down for a height of 50.
    EXPECT_FLOAT_EQ(b.x, 20.0f);
    EXPECT_FLOAT_EQ(b.y, 590.0f);
    EXPECT_FLOAT_EQ(b.width, 320.0f);
    const engine::MaxRect m = MaxSdk::GetMRecLayout("m");
    // Centred in the same way: (360 - 300) / 2 = 30 for a width of 300.
    EXPECT_FLOAT_EQ(m.x, 30.0f);
    EXPECT_FLOAT_EQ(m.y, 0.0f);
    EXPECT_FLOAT_EQ(m.height, 250.0f);

    // A point given in units replaces the edge chosen at creation.
    MaxSdk::UpdateBannerPosition("b", 5.0f, 7.0f);
    EXPECT_FLOAT_EQ(MaxSdk::GetBannerLayout("b").y, 7.0f);
    MaxSdk::SetBannerExtraParameter("b", "adaptive_banner", "true");
    // The adaptive banner takes its height from the device set above, 60 in place of 50.
    EXPECT_FLOAT_EQ(MaxSdk::GetBannerLayout("b").height, 60.0f);

    EXPECT_FALSE(MaxSdk::IsViewVisible("b")) << "hidden until shown";
    MaxSdk::ShowBanner("b");
    Step(1);
    EXPECT_TRUE(MaxSdk::IsViewVisible("b"));
    // Revenue is raised when the view is shown. Loading alone raised just the "loaded" event.
    EXPECT_EQ(banner.Take(), std::vector<std::string>{"revenue b publisher_defined"}) << "a shown view pays";
    MaxSdk::DestroyBanner("b");
    EXPECT_FALSE(MaxSdk::IsViewVisible("b"));
    EXPECT_FLOAT_EQ(engine::MaxSdkUtils::GetScreenDensity(), 2.0f);
    EXPECT_FALSE(engine::MaxSdkUtils::IsTablet());
}

TEST_F(MaxSdkAds, EveryCallIsRecordedButTheKeyIsNot) {
    MaxSdk::SetSdkKey("secret-key");
    MaxSdk::LoadRewardedAd("unit");
    MaxSdk::ShowMediationDebugger();
    EXPECT_EQ(MaxSdk::CallNames(), (std::vector<std::string>{"SetSdkKey", "LoadRewardedAd", "ShowMediationDebugger"}));
    // The record says whether a key was given and leaves the key itself out.
    EXPECT_EQ(MaxSdk::Calls()[0].dump(), R"({"call":"SetSdkKey","hasKey":true})");
    EXPECT_TRUE(_console.Contains(engine::LogLevel::Info, "Rewarded: unit")) << "the debugger lists the ad units";
    // Goes through the whole console, the debugger's own output included, since a line from any
    // call could carry the key.
    for (const auto& line : _console.Lines()) {
        EXPECT_EQ(line.text.find("secret-key"), std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::exists(_folder / std::string(MaxSdk::LogFileName)));
}

TEST_F(MaxSdkAds, TheRewardedPlaceholderDrawsOverTheFrameHeadless) {
    std::string error;
    // Stops here if the libraries cannot start, because the rest of the test needs a window and
    // fonts.
    ASSERT_TRUE(engine::InitRenderLibraries(&error)) << error;
    engine::Fonts::SetDefaultPath(engine::Fonts::FindDefault(TANKS_ASSET_DIR));
    // TANKS_TEST_WINDOW=1 draws into a real window instead (for a look under Xvfb).
    const bool windowed = std::getenv("TANKS_TEST_WINDOW") != nullptr;
    // Has the size of the target set in SetUp, so positions such as CloseButtonRect can be used
    // directly as pixels of the saved image.
    auto window = engine::Window::Create({"ads", 720, 1280, !windowed, false, false});
    // Switched on before the frame is rendered, so that the frame is there for SaveScreenshot to
    // write.
    window->SetCaptureFrames(true);
    MaxSdk::LoadRewardedAd("rewarded-unit");
    Step(3);
    MaxSdk::ShowRewardedAd("rewarded-unit");
    Step(12);
    ASSERT_TRUE(MaxSdk::IsShowingAd());
    engine::RenderSystem::RenderFrame(*window);
    // Kept in the test's working folder (the build tree) to be looked at.
    ASSERT_TRUE(window->SaveScreenshot("rewarded-placeholder.png", &error)) << error;

    // The frame as written.
    SDL_Surface* loaded = IMG_Load("rewarded-placeholder.png");
    ASSERT_NE(loaded, nullptr);
    // RGBA32 puts red, green, blue and alpha in this byte order on any machine, which the fixed
    // offsets in pixel depend on.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(surface, nullptr);
    auto pixel = [surface](int x, int y) {
        // Rows are stepped by pitch, since a surface may pad its rows beyond width * 4 bytes.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return std::vector<int>{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    };
    // A point near the bottom left corner, far from the card and the button, so it shows the
    // background.
    EXPECT_EQ(pixel(10, 1270), (std::vector<int>{18, 20, 32})) << "the placeholder covers the frame";
    const engine::MaxRect button = MaxSdk::CloseButtonRect();
    // Three pixels in from the button's top left corner, inside its edge.
    EXPECT_EQ(pixel(static_cast<int>(button.x + 3), static_cast<int>(button.y + 3)), (std::vector<int>{220, 60, 60}))
        << "the close button";
    EXPECT_EQ(pixel(100, 230), (std::vector<int>{44, 52, 86})) << "the card";
    SDL_FreeSurface(surface);

    MaxSdk::CloseAd();
    engine::RenderSystem::RenderFrame(*window);
    // With the ad closed nothing is left to draw, so the placeholder must have taken its renderers
    // with it.
    EXPECT_EQ(engine::RenderSystem::LastFrame().renderers, 0);
}

}  // namespace
