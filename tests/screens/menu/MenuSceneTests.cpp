/*
 * Opens the menu scene over recorders and a fake ad service, presses its buttons, runs frames and
 * compares store balances, dialogs, tracked events and ad requests. OpenMenu sets the best level,
 * loads the scene and drops what loading recorded, so later checks can compare complete lists. Ad
 * requests stay unanswered until a test calls Answer, which lets it press again while an ad is
 * still running. Many tests press twice on purpose, because the menu must ignore presses while it
 * is busy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "economy/IStoreManager.h"
#include "gameplay/contracts/ILevelService.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "platform/core/Application.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIText.h"
#include "presentation/canvas/ICanvasManager.h"
#include "presentation/dialogs/InfoDialog.h"
#include "presentation/scenes/ISceneManager.h"
#include "screens/dialogs/common/SettingsDialog.h"
#include "screens/hud/BalanceBar.h"
#include "screens/menu/MenuScene.h"
#include "screens/shop/ShopDialog.h"
#include "screens/splash/ServiceExtensions.h"
#include "screens/support/QuietAds.h"
#include "screens/support/ScreensFixture.h"

namespace {

using namespace App;
using ScreensTests::Frames;
using ScreensTests::RunUntil;

// Answers each full-screen request with the scripted answer, once the test releases it.
class FakeAds final : public ScreensTests::QuietAds {
public:
    // Each request gets its own completion source, and the caller's task stays unfinished until
    // Answer is called, so a test decides how long the ad lasts.
    engine::Task<Orvane::AdShowResult> ShowFullScreenAd(Orvane::AdFormat format) override {
        requests.push_back(format);
        return pending.emplace_back().GetTask();
    }

    // All waiting requests get the same result. The list is then emptied because a source can be
    // completed only once, while requests is kept so that tests can still count what was asked.
    void Answer(Orvane::AdResult result, std::string message) {
        for (auto& source : pending) source.SetResult({result, message});
        pending.clear();
    }

    std::vector<Orvane::AdFormat> requests;
    std::vector<engine::TaskCompletionSource<Orvane::AdShowResult>> pending;
};

class MenuSceneTest : public ScreensTests::ScreensFixture {
protected:
    // The base fixture and the recorders come first, and the fake is provided before any test
    // loads the menu.
    void SetUp() override {
        ScreensFixture::SetUp();
        UseRecorders();
        Orvane::ServiceLocator::Instance().Provide(Orvane::Type::Of<Orvane::IAdsManager>(),
                                                   std::shared_ptr<Orvane::IAdsManager>(ads));
    }

    // The best level must be set before the scene loads. The returned menu belongs to the scene,
    // so the reference is good only until that scene is left or the object destroyed.
    MenuScene& OpenMenu(int maxLevel = 1) {
        Service<ILevelService>()->SetMaxLevel(maxLevel);
        MenuScene::Register();
        engine::Task<> open = ServiceExtensions::OpenMenu(*Service<Orvane::ISceneManager>());
        // EXPECT is used throughout because ASSERT macros return without a value and so compile
        // only in functions returning void.
        EXPECT_TRUE(RunUntil(open));
        EXPECT_FALSE(open.IsFaulted());
        MenuScene* menu = engine::FindFirstObjectByType<MenuScene>();
        EXPECT_NE(menu, nullptr);
        // Discards the events and calls made while opening. The screen journal is not emptied by
        // this, and the first test reads the menu's entry from it afterwards.
        analytics->Take();
        log->members.clear();
        return *menu;
    }

    // A missing label gives a text that no expectation matches, so the test fails with a readable
    // message instead of crashing.
    static std::string Text(const engine::Ref<engine::UIText>& label) { return label ? label->Text() : "<none>"; }

    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
};

TEST_F(MenuSceneTest, ShowsTheGoldAndTheAdRewardAndTracksItsScreenAndCanvas) {
    auto store = Service<Orvane::IStoreManager>();
    MenuScene& menu = OpenMenu();
    EXPECT_EQ(Text(menu.GetLayout().adGoldText), "+100");
    ASSERT_TRUE(menu.GetLayout().goldBar);
    GoldBar& bar = *menu.GetLayout().goldBar;
    const int gold = store->GetBalance("gold");
    EXPECT_EQ(bar.Amount(), gold);
    menu.AddGold(250);
    // Catches the bar in mid-count: after 20 frames it must lie strictly between the old and new
    // balance, and after 70 in all it must show exactly the new one.
    Frames(20);
    EXPECT_GT(bar.Amount(), gold) << "the bar counts towards the new balance";
    EXPECT_LT(bar.Amount(), gold + 250);
    Frames(50);
    EXPECT_EQ(bar.Amount(), gold + 250);
    // The starting count is read instead of assumed, so the check holds whatever balance a new
    // store begins with.
    const int pieces = store->GetBalance("piece_upgrade");
    menu.AddPiece(2);
    EXPECT_EQ(store->GetBalance("piece_upgrade"), pieces + 2);
    EXPECT_EQ(Service<Orvane::ICanvasManager>()->CurrentCanvas(), menu.GetLayout().canvas.Get());
    ASSERT_FALSE(analytics->screens.empty());
    EXPECT_EQ(analytics->screens.back(), "+menu_scene");

    // Destruction takes effect during the next frame. The journal writes a pushed screen as
    // "+name" and a popped one as "-", so the last entry shows that the menu removed its own.
    engine::Destroy(menu.GetGameObject());
    Frames(1);
    EXPECT_EQ(analytics->screens.back(), "-");
    // Loading the menu scene destroyed the fixture's own canvas with the scene before it.
    EXPECT_EQ(Service<Orvane::ICanvasManager>()->CurrentCanvas(), nullptr) << "the menu's canvas was popped";
}

TEST_F(MenuSceneTest, SettingsOpensItsDialogAndASecondPressWaitsForItToClose) {
    MenuScene& menu = OpenMenu();
    menu.OnSettingsButtonPressed();
    // Busy must be set within the press itself, before any frame runs, or the second press below
    // would get through.
    EXPECT_TRUE(menu.IsBusy());
    menu.OnSettingsButtonPressed();
    Frames(30);
    SettingsDialog* dialog = engine::FindFirstObjectByType<SettingsDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsActive());
    // One event and one logged call for two presses show that the second was dropped before it was
    // tracked.
    EXPECT_EQ(analytics->Take(), std::vector<std::string>{"track_click button=settings"});
    EXPECT_EQ(log->members, std::vector<std::string>{"OnSettingsButtonPressed"});
    dialog->OnCloseButtonPressed();
    // The menu becomes free again only after the dialog has gone, which takes some frames.
    Frames(30);
    EXPECT_FALSE(menu.IsBusy());
    EXPECT_EQ(engine::FindFirstObjectByType<SettingsDialog>(), nullptr);
}

TEST_F(MenuSceneTest, TheShopButtonOpensTheGemTabAndTheGoldPlusTheGoldTab) {
    MenuScene& menu = OpenMenu();
    // The gold tab through the gold bar's own plus button, as the player presses it.
    const std::function<void()> shopButton = [&menu] { menu.OnShopButtonPressed(); };
    // Two lambdas never share a type. Wrapping both in std::function gives the two pairs one type,
    // which the braced list in the loop needs.
    const std::function<void()> goldPlus = [this] { Tap("GoldBarPlus"); };
    for (const auto& [press, tab] :
         {std::pair{shopButton, ShopDialog::TabType::Gem}, std::pair{goldPlus, ShopDialog::TabType::Gold}}) {
        press();
        // Comes while the first shop is still opening. Had it opened another, closing one below
        // would leave one to be found.
        press();
        Frames(30);
        ShopDialog* shop = engine::FindFirstObjectByType<ShopDialog>();
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE(shop->IsActive());
        EXPECT_EQ(shop->SelectedTab(), tab);
        // The shop has to be closed before the next pass, or that pass would find this one with
        // the wrong tab selected.
        shop->OnBtnMenuClicked();
        Frames(30);
        EXPECT_EQ(engine::FindFirstObjectByType<ShopDialog>(), nullptr) << "the second press opened no second shop";
    }
}

// One ad outcome and what the menu must do with it. The message is both what the ad service
// answers and what the notice must show; a paid row expects no notice, so its message is empty.
struct AdCase {
    const char* name;
    Orvane::AdResult result;
    const char* message;
    bool paid;
};

// The fixture already derives from the test base class, so the parameter comes through
// WithParamInterface; TestWithParam would bring in that base a second time.
class MenuAdsTest : public MenuSceneTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(MenuAdsTest, FreeGoldIsPaidOnlyForACompletedAdOtherwiseTheMessageShows) {
    const AdCase& row = GetParam();
    auto store = Service<Orvane::IStoreManager>();
    MenuScene& menu = OpenMenu();
    const int gold = store->GetBalance("gold");
    menu.OnAdsButtonPressed();
    // The fake has not answered yet, so this press falls within the running ad and must lead to
    // neither a second request nor a second event.
    menu.OnAdsButtonPressed();
    ASSERT_EQ(ads->requests, std::vector<Orvane::AdFormat>{Orvane::AdFormat::Rewarded}) << "one request";
    EXPECT_EQ(analytics->Take(), std::vector<std::string>{"track_click button=ads"});
    ads->Answer(row.result, row.message);
    Frames(30);
    // The reward is the same 100 that the menu's label announces as "+100".
    EXPECT_EQ(store->GetBalance("gold"), row.paid ? gold + 100 : gold);
    Orvane::InfoDialog* notice = engine::FindFirstObjectByType<Orvane::InfoDialog>();
    if (row.paid) {
        EXPECT_EQ(notice, nullptr);
    } else {
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->Content(), std::optional<std::string>(row.message));
    }
}

INSTANTIATE_TEST_SUITE_P(Results, MenuAdsTest,
                         ::testing::Values(AdCase{"Completed", Orvane::AdResult::Completed, "", true},
                                           AdCase{"Refused", Orvane::AdResult::Canceled, "Ad cancelled", false},
                                           AdCase{"Failed", Orvane::AdResult::Failed, "No ad to show", false}),
                         [](const ::testing::TestParamInfo<AdCase>& info) { return std::string(info.param.name); });

TEST_F(MenuSceneTest, ReturningToTheForegroundAsksForAnAppOpenAdOnlyPastTheSecondLevel) {
    OpenMenu(1);
    engine::Application::SetInBackground(true);
    engine::Application::SetInBackground(false);
    EXPECT_TRUE(ads->requests.empty());
    // Raised while the menu stays open, so the limit has to be read at each return to the
    // foreground and not once at loading.
    Service<ILevelService>()->SetMaxLevel(2);
    engine::Application::SetInBackground(true);
    EXPECT_TRUE(ads->requests.empty()) << "going to the background does nothing";
    engine::Application::SetInBackground(false);
    EXPECT_EQ(ads->requests, std::vector<Orvane::AdFormat>{Orvane::AdFormat::AppOpen});
}

}  // namespace
