// The level screen's flows after play stops: pause, completion with its dialog, failure with its
// revive offers and the failed dialog, the not-enough dialog and the shop, and their records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/IStoreManager.h"
#include "economy/StoreManagerExtensions.h"
#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/contracts/BoosterType.h"
#include "gameplay/contracts/CharacterSkin.h"
#include "gameplay/contracts/IHeroSkinManager.h"
#include "gameplay/contracts/IShopBoosterManager.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/level/IStateManager.h"
#include "gameplay/level/LevelView.h"
#include "platform/scene/GameObject.h"
#include "presentation/dialogs/InfoDialog.h"
#include "screens/dialogs/level/LevelCompletedDialog.h"
#include "screens/dialogs/level/LevelFailedDialog.h"
#include "screens/dialogs/level/NotEnoughDialog.h"
#include "screens/dialogs/level/PauseDialog.h"
#include "screens/dialogs/level/ReviveDialog.h"
#include "screens/hud/ButtonControllerView.h"
#include "screens/level/LevelScene.h"
#include "screens/level/LevelScreenFixture.h"
#include "screens/menu/MenuScene.h"
#include "screens/shop/ShopDialog.h"

namespace LevelScreenTests {
namespace {

using App::LevelScene;
using Orvane::AdFormat;
using Orvane::AdResult;

class LevelFlows : public LevelScreen {
protected:
    void SetUp() override {
        LevelScreen::SetUp();
        store = Orvane::ServiceLocatorExtensions::Resolve<Orvane::IStoreManager>(Orvane::ServiceLocator::Instance());
        skins = Orvane::ServiceLocatorExtensions::Resolve<App::IHeroSkinManager>(Orvane::ServiceLocator::Instance());
        skins->SetCurrentSkin(App::CharacterSkin::Zoro);
    }

    LevelScene& Play(int level) {
        LevelScene& screen = Open(level);
        EXPECT_TRUE(RunIntro()) << "the intro did not end";
        return screen;
    }
    static void Fail() { Host()->StateManager()->Fail(App::FailureReason::Killed); }
    // The on-screen controls, the shield button among them, are where the player can press them.
    static bool ControlsShown(const LevelScene& screen) {
        const auto& parts = screen.Parts();
        return parts.controllerLayer->GetGameObject().ActiveInHierarchy() &&
               parts.shieldButton->GetGameObject().ActiveInHierarchy();
    }
    [[nodiscard]] int Gold() const { return store->GetBalance("gold"); }
    void SetGold(int value) { store->AddBalance("gold", value - Gold()); }
    // Runs until the menu is up and its load has finished.
    static bool MenuShown() {
        if (!RunUntil([] { return engine::FindFirstObjectByType<App::MenuScene>() != nullptr; }, 600)) return false;
        Frames(30);
        return true;
    }
    // The "track_play" events as "result" or "result/reason", in order.
    [[nodiscard]] std::vector<std::string> Plays() const {
        std::vector<std::string> found;
        for (const auto& e : analytics->Named("track_play {result=")) {
            const auto start = e.find('=') + 1;
            std::string text = e.substr(start, e.find(',') - start);
            if (const auto reason = e.find("reason="); reason != std::string::npos)
                text += "/" + e.substr(reason + 7, e.find(',', reason) - reason - 7);
            found.push_back(text);
        }
        return found;
    }
    // Checks that the level of screen stays still (paused, clock unchanged) for as long as the
    // screen lives, at most limit frames.
    static void ExpectStillUntilReplaced(LevelScene& screen, int limit = 900) {
        const engine::Ref<LevelScene> old(screen);
        const float remaining = screen.Host()->RemainingTime();
        for (int i = 0; i < limit && old; ++i) {
            EXPECT_TRUE(old->IsPaused()) << "frame " << i;
            EXPECT_FLOAT_EQ(old->Host()->RemainingTime(), remaining) << "frame " << i;
            if (!old->IsPaused()) return;
            Frames(1);
        }
    }

    std::shared_ptr<Orvane::IStoreManager> store;
    std::shared_ptr<App::IHeroSkinManager> skins;
};

// Only Continue goes back to play; Restart and the menu leave the world standing until the new
// scene replaces it.
TEST_F(LevelFlows, PauseContinuesOrLeavesWithTheWorldStill) {
    enum class Then { Play, NewLevel, Menu };
    const struct {
        const char* button;
        const char* click;
        const char* answer;
        Then then;
    } cases[] = {{"ContinueButton", "continue", "Continue", Then::Play},
                 {"PauseCloseButton", "close", "Continue", Then::Play},
                 {"ReplayButton", "replay", "Restart", Then::NewLevel},
                 {"MenuButton", "menu", "GoToMenu", Then::Menu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        analytics->events.clear();
        lines.clear();
        ads->shown.clear();
        LevelScene& screen = Play(1);
        Frames(30);
        screen.OnPauseButtonPressed();
        EXPECT_TRUE(screen.IsPaused());
        App::PauseDialog* dialog = WaitForDialog<App::PauseDialog>();
        ASSERT_NE(dialog, nullptr);
        const float remaining = Host()->RemainingTime();
        Frames(60);
        EXPECT_FLOAT_EQ(Host()->RemainingTime(), remaining) << "the world waits under the dialog";
        ads->hold = c.then == Then::Menu;  // the interstitial on the way out stays up for a while
        Click(*dialog, c.button);
        EXPECT_EQ(Clicks(), (std::vector<std::string>{"pause", c.click}));
        const std::string answered = std::string("level 2: pause dialog answered ") + c.answer;
        ASSERT_TRUE(RunUntil([&] { return HasLineStarting(answered); }, 60)) << answered;
        if (c.then == Then::Play) {
            ASSERT_TRUE(RunUntil([&] { return !screen.IsPaused(); }, 60));
            Frames(30);
            EXPECT_LT(Host()->RemainingTime(), remaining);
            EXPECT_EQ(Screen(), &screen);
            EXPECT_TRUE(Plays().size() == 1 && Plays()[0] == "start") << "continue records no quit";
            continue;
        }
        if (ads->hold) {
            ExpectStillUntilReplaced(screen, 120);
            EXPECT_EQ(Screen(), &screen) << "the menu waits for the ad";
            ads->hold = false;
            ads->Finish(AdResult::Completed);
        }
        ExpectStillUntilReplaced(screen);
        const auto plays = Plays();
        ASSERT_GE(plays.size(), 2u);
        EXPECT_EQ(plays[1], "quit");
        if (c.then == Then::NewLevel) {
            ASSERT_TRUE(RunIntro());
            EXPECT_EQ(Screen()->Level(), 1);
            EXPECT_EQ(ads->Count(AdFormat::Interstitial), 0);
        } else {
            ASSERT_TRUE(MenuShown());
            EXPECT_EQ(ads->Count(AdFormat::Interstitial), 1) << "leaving level 2 shows an interstitial";
        }
    }
}

// The reward is paid once, by the dialog: the plain reward, the multiplied one after a watched
// ad, the plain one after a refused ad, or none; the next level opens whatever the answer.
TEST_F(LevelFlows, CompletionPaysTheRewardOnceAndOpensTheNextLevel) {
    const int base = Orvane::StoreManagerExtensions::GetGain(*store, "levelcompleted_reward", "gold");
    ASSERT_GT(base, 0);
    const struct {
        const char* name;
        std::vector<const char*> buttons;
        std::vector<AdResult> rewarded;
        bool multiplied;
        int plain;  // times the base reward when not multiplied
        const char* answer;
    } cases[] = {{"collect", {"RejectButton"}, {}, false, 1, "Continue"},
                 {"watched ad", {"CompletedAdsButton"}, {AdResult::Completed}, true, 0, "Ads"},
                 {"refused ad, then collect",
                  {"CompletedAdsButton", "CloseButton", "RejectButton"},
                  {AdResult::Canceled},
                  false,
                  1,
                  "Continue"},
                 {"no thanks", {"NextButton"}, {}, false, 0, "Close"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetGold(0);
        lines.clear();
        analytics->events.clear();
        ads->rewarded = c.rewarded;
        LevelScene& screen = Play(0);
        Host()->StateManager()->Complete(App::CompleteReason::KillAllMonsters);
        auto* dialog = WaitForDialog<App::LevelCompletedDialog>(300);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(screen.IsPaused());
        EXPECT_EQ(dialog->Level(), 0);
        int multiplier = 0;
        for (const char* button : c.buttons) {
            if (std::string(button) == "CloseButton") {
                auto* notice = WaitForDialog<Orvane::InfoDialog>();
                ASSERT_NE(notice, nullptr);
                Click(*notice, button);
                ASSERT_TRUE(RunUntil([&] { return dialog->IsActive(); }, 60));
                continue;
            }
            multiplier = dialog->GetMultiplier();
            Click(*dialog, button);
        }
        ASSERT_TRUE(RunUntilNewScreen(screen));
        EXPECT_EQ(Screen()->Level(), 1);
        const int expected = c.multiplied ? multiplier * base : c.plain * base;
        EXPECT_GE(multiplier, c.multiplied ? 1 : 0);
        EXPECT_EQ(Gold(), expected);
        EXPECT_TRUE(HasLineStarting(std::string("level 1: completed dialog answered ") + c.answer));
    }
    // The records of the last completion, in order, with the level's parameters.
    const auto& events = analytics->events;
    const auto complete = std::find_if(events.begin(), events.end(), [](const std::string& e) {
        return e.rfind("track_play {result=complete, duration=float, level=0, mode=0, level_id=", 0) == 0;
    });
    ASSERT_NE(complete, events.end()) << ::testing::PrintToString(events);
    ASSERT_NE(complete + 1, events.end());
    EXPECT_EQ(complete->substr(complete->find(", revive_count")), ", revive_count=0, screen=level_scene}");
    EXPECT_EQ((complete + 1)->rfind("conv_play_complete_0 {level=0, mode=0, level_id=", 0), 0u) << *(complete + 1);
}

// Each offer counts down 5 s and answers by gold, by ad or by running out; a refused ad gives
// the full time again once its notice is closed.
TEST_F(LevelFlows, AFailureOffersARevive) {
    const int cost = Orvane::StoreManagerExtensions::GetCost(*store, "gold_revive", "gold");
    enum Outcome { Revived, Failed };
    const struct {
        const char* name;
        const char* button;  // none lets the countdown run out
        std::vector<AdResult> rewarded;
        int gold;
        const char* answer;
        Outcome outcome;
    } cases[] = {{"gold", "ReviveBuyButton", {}, cost + 5, "Buy", Revived},
                 {"ad", "ReviveAdsButton", {AdResult::Completed}, 0, "Ads", Revived},
                 {"time out", nullptr, {}, 0, "TimeOut", Failed},
                 {"refused ad, then time out", "ReviveAdsButton", {AdResult::Failed}, 0, "TimeOut", Failed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetGold(c.gold);
        lines.clear();
        analytics->events.clear();
        ads->rewarded = c.rewarded;
        LevelScene& screen = Play(0);
        // With stock the shield button shows in play, so only the failure can hide it.
        Host()->ShopBoosterManager()->BuyBooster(App::BoosterType::Shield, 2);
        Frames(60);
        EXPECT_TRUE(ControlsShown(screen));
        Fail();
        auto* dialog = WaitForDialog<App::ReviveDialog>(300);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(screen.IsPaused());
        EXPECT_FALSE(ControlsShown(screen)) << "the controls hide from the failure on";
        EXPECT_EQ(dialog->ReviveCount(), 0);
        EXPECT_FLOAT_EQ(dialog->TimeLimit(), 5.0f);
        if (c.button != nullptr) Click(*dialog, c.button);
        if (c.rewarded == std::vector<AdResult>{AdResult::Failed}) {
            auto* notice = WaitForDialog<Orvane::InfoDialog>();
            ASSERT_NE(notice, nullptr);
            Frames(400);  // no countdown while the notice is open
            EXPECT_NE(WaitForDialog<App::ReviveDialog>(1), nullptr);
            Click(*notice, "CloseButton");
        }
        if (c.outcome == Revived) {
            ASSERT_TRUE(RunUntil([&] { return !screen.IsPaused(); }, 120));
            EXPECT_EQ(screen.ReviveCount(), 1);
            EXPECT_EQ(Gold(), c.gold - (c.answer == std::string("Buy") ? cost : 0));
            EXPECT_EQ(Plays(), (std::vector<std::string>{"start", "die/killed", "revive"}));
            EXPECT_EQ(AnalyticsJournal::Describe(*analytics->globals.Find("revive_count")), "1");
            EXPECT_TRUE(HasLineStarting("level 1 revived (1)"));
            EXPECT_TRUE(ControlsShown(screen));
            const float remaining = Host()->RemainingTime();
            Frames(30);
            EXPECT_LT(Host()->RemainingTime(), remaining) << "play goes on";
        } else {
            ASSERT_NE(WaitForDialog<App::LevelFailedDialog>(700), nullptr);
            EXPECT_TRUE(screen.IsPaused());
            EXPECT_FALSE(ControlsShown(screen)) << "no controls under the failed dialog, stock or not";
            EXPECT_EQ(Plays(), (std::vector<std::string>{"start", "die/killed", "fail"}));
        }
        EXPECT_TRUE(HasLineStarting(std::string("level 1: revive dialog answered ") + c.answer));
        Open(0);  // the next case starts afresh
    }
}

// Three offers a level, four with Artemis; the offers carry the revives taken beyond the free
// ones, and once they are spent a failure goes straight to the failed dialog.
TEST_F(LevelFlows, ReviveOffersRunOutAfterThreeOrFourWithArtemis) {
    const struct {
        App::CharacterSkin skin;
        std::vector<int> counts;
    } cases[] = {{App::CharacterSkin::Zoro, {0, 1, 2}}, {App::CharacterSkin::Artemis, {-1, 0, 1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.skin));
        skins->SetCurrentSkin(c.skin);
        ads->rewarded.assign(c.counts.size(), AdResult::Completed);
        LevelScene& screen = Play(0);
        EXPECT_EQ(screen.RemainingReviveOffers(), static_cast<int>(c.counts.size()));
        for (const int count : c.counts) {
            Frames(30);
            Fail();
            auto* dialog = WaitForDialog<App::ReviveDialog>(300);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->ReviveCount(), count);
            Click(*dialog, "ReviveAdsButton");
            ASSERT_TRUE(RunUntil([&] { return !screen.IsPaused(); }, 120));
        }
        Frames(30);
        analytics->events.clear();
        Fail();
        ASSERT_NE(WaitForDialog<App::LevelFailedDialog>(300), nullptr);
        EXPECT_EQ(engine::FindFirstObjectByType<App::ReviveDialog>(), nullptr) << "no offer left";
        EXPECT_EQ(Plays(), (std::vector<std::string>{"die/killed", "fail"}));
        EXPECT_EQ(screen.ReviveCount(), static_cast<int>(c.counts.size()));
    }
}

// Retry starts the same level in a new screen; the end button goes to the menu, with an
// interstitial past the first level only.
TEST_F(LevelFlows, TheFailedDialogRetriesOrGoesToTheMenu) {
    const struct {
        int level;
        const char* button;
        const char* click;
        bool menu;
        int interstitials;
    } cases[] = {
        {0, "RestartButton", "restart", false, 0}, {0, "EndButton", "end", true, 0}, {2, "EndButton", "end", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button + std::to_string(c.level));
        ads->shown.clear();
        analytics->events.clear();
        LevelScene& screen = Play(c.level);
        Frames(30);
        Fail();
        auto* revive = WaitForDialog<App::ReviveDialog>(300);
        ASSERT_NE(revive, nullptr);
        auto* dialog = WaitForDialog<App::LevelFailedDialog>(700);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Level(), c.level);
        Click(*dialog, c.button);
        EXPECT_EQ(Clicks().back(), c.click);
        if (c.menu) {
            ASSERT_TRUE(MenuShown());
        } else {
            ASSERT_TRUE(RunUntilNewScreen(screen));
            EXPECT_EQ(Screen()->Level(), c.level);
            EXPECT_EQ(Screen()->ReviveCount(), 0);
            EXPECT_EQ(Screen()->RemainingReviveOffers(), 3) << "a retry has its offers again";
        }
        EXPECT_EQ(ads->Count(AdFormat::Interstitial), c.interstitials);
    }
}

// Short of coins: close goes to the menu without an ad, the shop opens on its gold tab and the
// level is tried again once it has closed, as it is after a watched ad.
TEST_F(LevelFlows, TheNotEnoughDialogLeadsToTheShopAndBack) {
    const struct {
        const char* button;
        const char* answer;
        bool shop;
        bool menu;
    } cases[] = {{"NotEnoughShopButton", "GoToShop", true, false},
                 {"NotEnoughAdsButton", "WatchAds", false, false},
                 {"NotEnoughCloseButton", "Close", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        lines.clear();
        ads->shown.clear();
        LevelScene& screen = Play(1);
        screen.SetIsPaused(true);
        engine::Task<> flow = screen.ShowNotEnoughDialog(3, App::ILevelService::GameMode::Story);
        auto* dialog = WaitForDialog<App::NotEnoughDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Type(), App::NotEnoughDialog::DialogType::NotEnoughCoin);
        Click(*dialog, c.button);
        if (c.shop) {
            auto* shop = WaitForDialog<App::ShopDialog>();
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(Screen(), &screen) << "nothing loads while the shop is open";
            Click(*shop, "ShopCloseButton");
        }
        if (c.menu) {
            ASSERT_TRUE(MenuShown());
            EXPECT_EQ(ads->Count(AdFormat::Interstitial), 0);
        } else {
            ASSERT_TRUE(RunUntilNewScreen(screen));
            EXPECT_EQ(Screen()->Level(), 3);
        }
        EXPECT_TRUE(HasLineStarting(std::string("level 2: not-enough dialog answered ") + c.answer));
        EXPECT_TRUE(flow.IsCompleted());
        EXPECT_FALSE(flow.IsFaulted());
    }
}

// The control buttons feed the hero's touch input and count the level's and the shop's stock.
TEST_F(LevelFlows, TheControlButtonsCountTheStock) {
    LevelScene& screen = Play(0);
    const auto& parts = screen.Parts();
    ASSERT_TRUE(parts.bombButton && parts.shieldButton && parts.grenadeButton && parts.changeSkinButton);
    EXPECT_FALSE(parts.bombButton->IsCounterVisible());
    EXPECT_TRUE(parts.shieldButton->IsCounterVisible());
    App::IBoosterManager& boosters = Host()->CharacterManager()->BoosterManager();
    boosters.SetStackableBooster(App::BoosterType::Shield, 2);
    boosters.SetStackableBooster(App::BoosterType::ThroughBomb, 0);
    Host()->ShopBoosterManager()->BuyBooster(App::BoosterType::ThroughSoftBlock, 1);
    screen.UpdateStats();
    EXPECT_EQ(parts.shieldButton->Count(), 2 + Host()->ShopBoosterManager()->CountBooster(App::BoosterType::Shield));
    EXPECT_EQ(parts.changeSkinButton->Count(), boosters.GetStackableBooster(App::BoosterType::ThroughSoftBlock) + 1);
    EXPECT_EQ(parts.grenadeButton->GetGameObject().ActiveSelf(), parts.grenadeButton->Count() > 0);
    EXPECT_TRUE(parts.bombButton->GetGameObject().ActiveInHierarchy());

    // A press stays latched until the hero's input has read it.
    Click(*parts.bombButton, "FireButton");
    Frames(1);
    EXPECT_FALSE(parts.bombButton->IsPressed());
}

}  // namespace
}  // namespace LevelScreenTests
