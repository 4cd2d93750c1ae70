/*
 * Runs the splash scene from loading to its end and checks what it leaves behind: the loading
 * text, the engine switches, the services, the ads switch and the failure report. SplashTest holds
 * the shared path. A test first writes the saved records it needs, StartSplash registers the
 * scenes, loads the splash and keeps its routine, and AwaitMenu runs frames until that routine
 * ends. The start-up hook, prepareGame, serves both as a probe between services and menu and as a
 * way to make the start fail. Failures reach the tests through onFailed, which fills the failures
 * list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/services/ServiceConfig.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorConfig.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "economy/IStoreManager.h"
#include "gameplay/contracts/ILevelService.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "monetization/ads/core/AdsManagerExtensions.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Application.h"
#include "platform/core/Console.h"
#include "platform/core/PreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIText.h"
#include "screens/menu/MenuScene.h"
#include "screens/splash/ServiceUtils.h"
#include "screens/splash/SplashScene.h"
#include "screens/support/ScreensFixture.h"

namespace {

using namespace App;
using ScreensTests::RunUntil;
namespace Ext = Orvane::ServiceLocatorExtensions;

// The text repeats every ten steps, from no dots up to nine, so step 10 looks like step 0 and step
// 13 like step 3, with three dots.
TEST(SplashLoadingText, CyclesNineDotsThenStartsAgain) {
    EXPECT_EQ(SplashScene::LoadingText(0), "LOADING");
    EXPECT_EQ(SplashScene::LoadingText(9), "LOADING.........");
    EXPECT_EQ(SplashScene::LoadingText(10), "LOADING");
    EXPECT_EQ(SplashScene::LoadingText(13), "LOADING...");
}

// The splash scene started as the executable starts it, with the shipped configuration.
class SplashTest : public ScreensTests::ScreensProcessTest {
protected:
    void SetUp() override {
        ScreensProcessTest::SetUp();
        // These tests create no window, so the render target size is given by hand.
        engine::RenderSystem::SetTargetSize({1280, 720});
    }

    // Loads the splash and runs frames until its routine ended.
    SplashScene* StartSplash(std::function<void()> prepareGame = {}) {
        // Kept in the fixture because the configuration's assets live only as long as the database
        // that start holds beside it.
        start = ScreensTests::StartConfig::Load();
        SplashScene::Setup setup;
        setup.config = start.config;
        setup.metaConfigFolder = ScreensTests::AssetDir / "config" / "meta";
        setup.prepareGame = std::move(prepareGame);
        // The callback writes into this fixture, so it must not be called after the test has
        // ended.
        setup.onFailed = [this](const std::string& reason) { failures.push_back(reason); };
        // Both scenes are registered before the load: the splash is loaded by name just below, and
        // the menu has to be known by the time the splash opens it.
        SplashScene::Register(setup);
        MenuScene::Register();
        engine::Task<> load = engine::SceneManager::LoadSceneAsync(SplashScene::SceneName);
        EXPECT_TRUE(RunUntil(load));
        SplashScene* splash = engine::FindFirstObjectByType<SplashScene>();
        EXPECT_NE(splash, nullptr);
        // The load task ends when the scene is up, while the start-up goes on in the routine. It
        // is copied into the fixture because the splash object is gone once the menu has replaced
        // it, and AwaitMenu still has to wait on it.
        if (splash != nullptr) routine = splash->Routine();
        return splash;
    }

    // Runs frames until the splash's routine has ended (at most limit frames); the menu, if up.
    MenuScene* AwaitMenu(int limit = 600) {
        // Needs an earlier StartSplash, which sets routine. A start that failed inside the splash
        // also ends the routine, so the menu pointer can be null and callers assert on it.
        EXPECT_TRUE(RunUntil(routine, limit));
        EXPECT_FALSE(routine.IsFaulted());
        return engine::FindFirstObjectByType<MenuScene>();
    }

    static engine::UIText* LoadingLabel(SplashScene& splash) {
        engine::GameObject* object = ScreensTests::FindChild(splash.GetTransform(), "LoadingText");
        return object ? object->GetComponent<engine::UIText>() : nullptr;
    }

    template <class T>
    static std::shared_ptr<T> Service() {
        return Ext::Resolve<T>(Orvane::ServiceLocator::Instance());
    }

    // Whether ads are switched off: the off switch answers an interstitial at once with "No ads".
    static bool AdsDisabled() {
        auto ads = Service<Orvane::IAdsManager>();
        // This makes a real request and runs no frame. With ads on, the request is still open or
        // answers something else, and both count as not disabled. IsCompleted and IsFaulted are
        // tested first so that Result is read only from a task that has one.
        engine::Task<Orvane::AdShowResult> shown = Orvane::AdsManagerExtensions::ShowInterstitialAd(*ads);
        return shown.IsCompleted() && !shown.IsFaulted() && shown.Result().second == "No ads";
    }

    ScreensTests::StartConfig start;
    engine::Task<> routine;
    std::vector<std::string> failures;
};

TEST_F(SplashTest, ALaterRunShowsTheLoadingTextAndOpensTheMenuWithEngineSwitchesSet) {
    // Written before the start, so that the services find it: the saved level 3 is what MaxLevel
    // has to answer below.
    engine::PreferenceStore::Default().SetString("level_data", R"({"currentLevel":3,"currentLevelId":3})");
    // Switched off first, so that finding it on after the start proves that the start set it.
    engine::Input::SetMultiTouchEnabled(false);
    SplashScene* splash = StartSplash();
    ASSERT_NE(splash, nullptr);
    engine::UIText* text = LoadingLabel(*splash);
    ASSERT_NE(text, nullptr);
    // rfind with position 0 tests for a prefix. The number of dots depends on how many frames have
    // run, so only the word itself is compared.
    EXPECT_EQ(text->Text().rfind("LOADING", 0), 0U) << text->Text();
    ASSERT_NE(AwaitMenu(), nullptr);
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(engine::Input::MultiTouchEnabled());
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(Service<ILevelService>()->MaxLevel(), 3);
    EXPECT_EQ(engine::FindFirstObjectByType<SplashScene>(), nullptr) << "the menu replaced the splash";
    EXPECT_FALSE(AdsDisabled());
}

TEST_F(SplashTest, AnOwnedNoAdsItemSwitchesAdsOffBeforeTheMenuOpens) {
    engine::PreferenceStore::Default().SetString("level_data", R"({"currentLevel":1,"currentLevelId":1})");
    // One owned remove_ads item in the saved store, present before the store service starts.
    engine::PreferenceStore::Default().SetString("store_manager", R"({"balances":{"remove_ads":1}})");
    // The game's own preparation runs after the services and before any scene opens.
    std::optional<bool> disabledBeforeMenu;
    StartSplash([&] { disabledBeforeMenu = AdsDisabled(); });
    ASSERT_NE(AwaitMenu(), nullptr);
    // The optional tells three cases apart: true, false, and empty when the hook never ran. An
    // empty one compares unequal to true, so a skipped hook fails here too.
    EXPECT_EQ(disabledBeforeMenu, true);
    EXPECT_TRUE(failures.empty());
}

TEST_F(SplashTest, BuyingTheNoAdsItemSwitchesAdsOffForGoodAndOtherItemsNever) {
    engine::PreferenceStore::Default().SetString("level_data", R"({"currentLevel":1,"currentLevelId":1})");
    StartSplash();
    ASSERT_NE(AwaitMenu(), nullptr);
    auto store = Service<Orvane::IStoreManager>();
    // Gold and piece upgrades go through the same AddBalance as the no-ads item, so ads staying on
    // shows that the item's id matters and not just a change of balance.
    store->AddBalance("gold", 500);
    store->AddBalance("piece_upgrade", 3);
    EXPECT_FALSE(AdsDisabled());
    store->AddBalance("remove_ads", 2);
    EXPECT_TRUE(AdsDisabled());
    // Takes back exactly the 2 added above, leaving a balance of 0.
    store->AddBalance("remove_ads", -2);
    EXPECT_EQ(store->GetBalance("remove_ads"), 0);
    EXPECT_TRUE(AdsDisabled()) << "a balance back at 0 does not switch ads on again";
}

// A configuration that builds nothing: the start then misses the services it resolves.
class NoServices final : public Orvane::IServiceLocatorConfig {
public:
    std::vector<std::shared_ptr<Orvane::IServiceConfig>> Configs() const override { return {}; }
};

TEST_F(SplashTest, AStartMissingAServiceFailsWithItsName) {
    engine::ConsoleCapture console;
    // StartSplash does this through StartConfig::Load. This test brings its own configuration and
    // skips that, so the types are registered directly.
    ServiceUtils::RegisterConfigTypes(ScreensTests::AssetDir);
    SplashScene::Setup setup;
    setup.config = std::make_shared<NoServices>();
    setup.onFailed = [this](const std::string& reason) { failures.push_back(reason); };
    SplashScene::Register(setup);
    engine::Task<> load = engine::SceneManager::LoadSceneAsync(SplashScene::SceneName);
    ASSERT_TRUE(RunUntil(load));
    // The load task does not cover the start-up routine, so 30 more frames give it time to fail.
    ScreensTests::Frames(30);
    SplashScene* splash = engine::FindFirstObjectByType<SplashScene>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->HasFailed());
    // Exactly one report is expected, and its text has to name the service type that could not be
    // resolved.
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_NE(failures[0].find("Cannot find the requested service"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("IAdsManager"), std::string::npos) << failures[0];
}

TEST_F(SplashTest, AFailedStartStopsTheDotsShowsTheReasonAndReportsIt) {
    engine::PreferenceStore::Default().SetString("level_data", R"({"currentLevel":2,"currentLevelId":2})");
    engine::ConsoleCapture console;
    // The hook runs after the services are up, so this failure comes from the game's own
    // preparation and not from a missing service.
    SplashScene* splash = StartSplash([] { throw std::runtime_error("the level data is broken"); });
    ASSERT_NE(splash, nullptr);
    ScreensTests::Frames(120);
    // AwaitMenu is not used here, because no menu is expected. 120 frames are two seconds at 1/60
    // s each.
    ASSERT_TRUE(splash->Routine().IsCompleted());
    EXPECT_TRUE(splash->HasFailed());
    EXPECT_EQ(failures, std::vector<std::string>{"the level data is broken"});
    engine::UIText* text = LoadingLabel(*splash);
    ASSERT_NE(text, nullptr);
    // A copy, so that the comparison after another two seconds is against the text as it was now.
    const std::string shown = text->Text();
    EXPECT_EQ(shown, "Start-up failed: the level data is broken");
    ScreensTests::Frames(120);
    EXPECT_EQ(text->Text(), shown) << "the dots stopped";
    EXPECT_EQ(engine::FindFirstObjectByType<MenuScene>(), nullptr);
    bool logged = false;
    // One matching error line is enough; other captured lines are ignored.
    for (const auto& line : console.Lines())
        logged = logged || (line.level == engine::LogLevel::Error &&
                            line.text.find("Start-up failed: the level data is broken") != std::string::npos);
    EXPECT_TRUE(logged);
}

}  // namespace
