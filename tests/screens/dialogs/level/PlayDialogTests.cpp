/*
 * Plays through the dialogs that interrupt a level: revive, pause and not enough currency. Buttons
 * are tapped by name, and the result, balances, clicks and visible texts are checked. Much of it
 * is about time: the revive dialog counts down from five seconds, stops while a notice is open and
 * starts again from the full limit afterwards, so the running times are chosen to tell a restart
 * from a mere resume. Ad outcomes are scripted before the tap that uses them, and the result task
 * is requested before the action that should complete it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIText.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/dialogs/DialogExtensions.h"
#include "presentation/dialogs/InfoDialog.h"
#include "screens/dialogs/level/NotEnoughDialog.h"
#include "screens/dialogs/level/PauseDialog.h"
#include "screens/dialogs/level/ReviveDialog.h"
#include "screens/shop/ShopDialog.h"
#include "screens/support/ScreensFixture.h"

namespace {

using namespace ScreensTests;
using App::NotEnoughDialog;
using App::NotEnoughDialogResult;
using App::PauseDialog;
using App::PauseDialogResult;
using App::ReviveDialog;
using Orvane::DialogResult;

// Returns the first child object with this name, or null. Inactive children are found too, which
// the checks on hidden layers and switches depend on.
engine::GameObject* Part(engine::Component& dialog, const std::string& name) {
    for (auto* transform : dialog.GetGameObject().GetComponentsInChildren<engine::Transform>(true))
        if (transform->GetGameObject().Name() == name) return &transform->GetGameObject();
    return nullptr;
}

// Gives a placeholder when the part or its text is missing, so a renamed part fails a comparison
// and does not crash the test.
std::string TextOf(engine::Component& dialog, const std::string& name) {
    engine::GameObject* part = Part(dialog, name);
    auto* label = part == nullptr ? nullptr : part->GetComponentInChildren<engine::UIText>(true);
    return label == nullptr ? "<none>" : label->Text();
}

class PlayDialogs : public ScreensFixture {
protected:
    // The limit of 5 seconds and the revive count of 0 are what the times and the price of 200 in
    // the tests below rest on.
    ReviveDialog& OpenRevive() {
        return Open<ReviveDialog>([](ReviveDialog& d) {
            d.SetReviveCount(0);
            d.SetTimeLimit(5.0f);
        });
    }
    static Orvane::InfoDialog* Notice() { return engine::SceneManager::FindFirstObjectByType<Orvane::InfoDialog>(); }
    // Looks the notice up again at each step, since it may not exist yet when the wait begins.
    // Waiting for it to be active matters because dialogs ignore presses during their zoom.
    bool NoticeShown() {
        return RunUntil([] { return Notice() != nullptr && Notice()->IsActive(); });
    }
};

TEST_F(PlayDialogs, TheReviveCountdownRunsFiveSecondsThenTimesOut) {
    auto& dialog = OpenRevive();
    EXPECT_EQ(TextOf(dialog, "CounterText"), "5");
    EXPECT_EQ(TextOf(dialog, "ReviveBuyButton"), "200");
    auto result = Orvane::DialogExtensions::GetResult(dialog);
    RunSeconds(4.2f);
    // The counter rounds up: after 4.2 seconds 0.8 are left, which shows as 1.
    EXPECT_EQ(TextOf(dialog, "CounterText"), "1");
    // Closes in on the limit from both sides: 4.2 + 0.7 = 4.9 seconds and still active, then 5.05
    // and hiding.
    RunSeconds(0.7f);
    EXPECT_TRUE(dialog.IsActive());
    RunSeconds(0.15f);
    EXPECT_FALSE(dialog.IsActive()) << "hiding once 5 s were counted";
    // The dialog goes inactive before its result arrives, as the hide has to run first.
    ASSERT_TRUE(RunUntil([&] { return result.IsCompleted(); }, 30));
    EXPECT_EQ(result.Result(), DialogResult::TimeOut);
}

TEST_F(PlayDialogs, ReviveByGoldBuysOnceAndAShortfallGivesTheFullTimeAgain) {
    // Enough for one revive at 200 but not for two. The 50 left over then serves as the shortfall
    // for the second dialog.
    SetBalance("gold", 250);
    auto& dialog = OpenRevive();
    auto result = Orvane::DialogExtensions::GetResult(dialog);
    Tap("ReviveBuyButton");
    Tap("ReviveBuyButton");
    ASSERT_TRUE(RunUntil([&] { return result.IsCompleted(); }));
    EXPECT_EQ(result.Result(), DialogResult::Buy);
    EXPECT_EQ(Balance("gold"), 50) << "one revive, one purchase";

    auto& poor = OpenRevive();
    const engine::Ref<ReviveDialog> ref(poor);
    auto second = Orvane::DialogExtensions::GetResult(poor);
    // Uses up three of the five seconds. A countdown that merely resumed after the notice would
    // have two left, which the later checks would notice.
    RunSeconds(3.0f);
    Tap("ReviveBuyButton");
    ASSERT_TRUE(NoticeShown());
    EXPECT_EQ(Notice()->Content(), "Not enough coin");
    // Longer than the whole limit, so a countdown still running behind the notice would have timed
    // out by now.
    RunSeconds(8.0f);
    EXPECT_FALSE(second.IsCompleted()) << "no countdown while the notice is open";
    Tap("CloseButton");
    RunSeconds(0.5f);
    // Half a second after the notice closes the counter still rounds up to 5, where a resumed
    // countdown could show 2 at most.
    EXPECT_EQ(TextOf(poor, "CounterText"), "5");
    // With two seconds left over from before the notice, the dialog would have ended within this
    // time.
    RunSeconds(4.0f);
    EXPECT_FALSE(second.IsCompleted());
    ASSERT_TRUE(RunUntil([&] { return second.IsCompleted(); }, 120));
    EXPECT_EQ(second.Result(), DialogResult::TimeOut);
    EXPECT_EQ(Balance("gold"), 50);
    // One click for each dialog: the second tap on the first dialog came too late to count, while
    // the refused purchase does count.
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"buy", "buy"}));
}

TEST_F(PlayDialogs, ReviveByAdAnswersAdsOnceWatchedAndOtherwiseRestartsTheCountdown) {
    ScriptRewardedAd(AdOutcome::Completed);
    auto& dialog = OpenRevive();
    auto result = Orvane::DialogExtensions::GetResult(dialog);
    Tap("ReviveAdsButton");
    ASSERT_TRUE(RunUntil([&] { return result.IsCompleted(); }));
    EXPECT_EQ(result.Result(), DialogResult::Ads);

    // Refused and failed ads, the notice closed by its button or destroyed without a result:
    // every way out of the notice starts the countdown again from the full limit.
    struct Row {
        AdOutcome outcome;
        bool destroyNotice;
    };
    // Pairs each ad outcome with a different way out of the notice, so two rows cover both
    // outcomes and both exits.
    for (const Row row : {Row{AdOutcome::Refused, false}, Row{AdOutcome::Failed, true}}) {
        ScriptRewardedAd(row.outcome);
        auto& again = OpenRevive();
        auto answer = Orvane::DialogExtensions::GetResult(again);
        RunSeconds(2.0f);
        Tap("ReviveAdsButton");
        ASSERT_TRUE(NoticeShown());
        // More than the full limit, so an answer here would mean that the countdown ran on under
        // the notice.
        RunSeconds(6.0f);
        EXPECT_FALSE(answer.IsCompleted());
        if (row.destroyNotice) {
            // Removes the notice without an answer, so the dialog cannot rely on a result to know
            // that it is gone.
            engine::Destroy(Notice()->GetGameObject());
        } else {
            Tap("CloseButton");
        }
        RunSeconds(0.5f);
        EXPECT_EQ(TextOf(again, "CounterText"), "5");
        ASSERT_TRUE(RunUntil([&] { return answer.IsCompleted(); }, 400)) << "the countdown runs again";
        EXPECT_EQ(answer.Result(), DialogResult::TimeOut);
    }
}

// The close and continue buttons send different clicks but give the same result. ResumesPlay must
// be true for that result and false for restart and menu, which leave the current play.
TEST_F(PlayDialogs, PauseAnswersOnlyContinueToGoBackToPlay) {
    struct Row {
        const char* button;
        const char* click;
        PauseDialogResult result;
    };
    const Row rows[] = {{"PauseCloseButton", "close", PauseDialogResult::Continue},
                        {"ContinueButton", "continue", PauseDialogResult::Continue},
                        {"ReplayButton", "replay", PauseDialogResult::Restart},
                        {"MenuButton", "menu", PauseDialogResult::GoToMenu}};
    // Collected row by row and compared once after the loop, because the recorded clicks build up
    // over all four dialogs.
    std::vector<std::string> clicks;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        auto& dialog = Open<PauseDialog>();
        auto result = Orvane::DialogExtensions::GetResult(dialog);
        Tap(row.button);
        ASSERT_TRUE(RunUntil([&] { return result.IsCompleted(); }));
        EXPECT_EQ(result.Result(), row.result);
        EXPECT_EQ(App::ResumesPlay(result.Result()), row.result == PauseDialogResult::Continue);
        clicks.push_back(row.click);
        RunFrames(2);
    }
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(Events("track_click").back(), "button=menu screen=pause_dialog");
}

TEST_F(PlayDialogs, PauseSwitchesWriteTheAudioSettingsAndTheHelpAndShopButtonsWork) {
    auto audio = Service<Orvane::IAudioManager>();
    audio->SetIsSoundEnabled(true);
    audio->SetIsMusicEnabled(true);
    std::vector<std::string> opened;
    engine::DeviceConfig device;
    // Stands in for opening a browser: it records the address and reports success. The vector is
    // captured by reference, so this opener must not be called after the test has ended.
    device.openUrl = [&opened](std::string_view url) {
        opened.emplace_back(url);
        return true;
    };
    engine::Device::Configure(device);

    auto& dialog = Open<PauseDialog>();
    EXPECT_TRUE(Part(dialog, "SoundButton")->GetTransform().GetGameObject().ActiveSelf());
    // Both settings start on. One sound press turns it off; three music presses go off, on, off,
    // which shows that each press flips the setting.
    Tap("SoundButton");
    Tap("MusicButton");
    Tap("MusicButton");
    Tap("MusicButton");
    EXPECT_FALSE(audio->IsSoundEnabled());
    EXPECT_FALSE(audio->IsMusicEnabled());
    EXPECT_FALSE(dialog.IsSoundEnabled());
    EXPECT_FALSE(Part(dialog, "On")->ActiveSelf());
    Tap("QuestionButton");
    EXPECT_EQ(opened, std::vector<std::string>{PauseDialog::URL_HELP()});

    Tap("PauseShopButton");
    // The shop is a separate dialog that needs time to appear, and the tab check and its close
    // button need it active.
    ASSERT_TRUE(RunUntil([] {
        auto* shop = engine::SceneManager::FindFirstObjectByType<App::ShopDialog>();
        return shop != nullptr && shop->IsActive();
    }));
    EXPECT_EQ(engine::SceneManager::FindFirstObjectByType<App::ShopDialog>()->SelectedTab(),
              App::ShopDialog::TabType::Gold);
    EXPECT_TRUE(dialog.IsActive()) << "the pause stays open under the shop";
    Tap("ShopCloseButton");
    RunSeconds(0.5f);
    // Requested after the shop has closed: the pause dialog has stayed open all along and has not
    // answered yet.
    auto result = Orvane::DialogExtensions::GetResult(dialog);
    Tap("ContinueButton");
    ASSERT_TRUE(RunUntil([&] { return result.IsCompleted(); }));

    // Opened again, the dialog shows the saved state.
    auto& reopened = Open<PauseDialog>();
    EXPECT_FALSE(reopened.IsMusicEnabled());
    EXPECT_FALSE(reopened.IsSoundEnabled());
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"sound", "music", "music", "music", "question", "shop", "continue"}));
    // The opener set above refers to a local vector of this test, so the device configuration is
    // reset before that vector goes away.
    engine::Device::Reset();
}

TEST_F(PlayDialogs, NotEnoughOffersTheShopOrTheFreeRewardOfItsKind) {
    struct Row {
        NotEnoughDialog::DialogType type;
        const char* item;
        int reward;
    };
    // Each kind goes through a refused and then a completed ad on the same dialog, so the reward
    // must still be available after a refusal.
    for (const Row row : {Row{NotEnoughDialog::DialogType::NotEnoughCoin, "gold", 200},
                          Row{NotEnoughDialog::DialogType::NotEnoughGem, "gem", 5}}) {
        SCOPED_TRACE(row.item);
        SetBalance(row.item, 0);
        ScriptRewardedAd(AdOutcome::Refused);
        auto& dialog = Open<NotEnoughDialog>([&](NotEnoughDialog& d) { d.SetType(row.type); });
        EXPECT_EQ(TextOf(dialog, "CoinLayer"), "You need more coins");
        // Both layers hold a child named Amount, so the search starts at the layer. From the
        // dialog it would return whichever comes first.
        EXPECT_EQ(TextOf(Part(dialog, "CoinLayer")->GetTransform(), "Amount"), "+200");
        EXPECT_EQ(TextOf(Part(dialog, "GemLayer")->GetTransform(), "Amount"), "+5");
        // Both layers carry their texts whatever the type; the type decides which one is active.
        EXPECT_EQ(Part(dialog, "CoinLayer")->ActiveSelf(), row.type == NotEnoughDialog::DialogType::NotEnoughCoin);
        EXPECT_EQ(Part(dialog, "GemLayer")->ActiveSelf(), row.type == NotEnoughDialog::DialogType::NotEnoughGem);
        auto result = Orvane::DialogExtensions::GetResult(dialog);
        Tap("NotEnoughAdsButton");
        ASSERT_TRUE(NoticeShown());
        Tap("CloseButton");
        RunSeconds(0.5f);
        EXPECT_TRUE(dialog.IsActive()) << "a refused ad leaves it open";
        ScriptRewardedAd(AdOutcome::Completed);
        Tap("NotEnoughAdsButton");
        ASSERT_TRUE(RunUntil([&] { return result.IsCompleted(); }));
        EXPECT_EQ(result.Result(), NotEnoughDialogResult::WatchAds);
        // The balance was set to 0 and the refused ad paid nothing, so this is the reward of a
        // single ad: 200 gold or 5 gems.
        EXPECT_EQ(Balance(row.item), row.reward);
    }
    for (const auto& [button, answer] : {std::pair{"NotEnoughShopButton", NotEnoughDialogResult::GoToShop},
                                         std::pair{"NotEnoughCloseButton", NotEnoughDialogResult::Close}}) {
        auto& dialog = Open<NotEnoughDialog>();
        auto result = Orvane::DialogExtensions::GetResult(dialog);
        Tap(button);
        ASSERT_TRUE(RunUntil([&] { return result.IsCompleted(); }));
        EXPECT_EQ(result.Result(), answer);
        // The dialog just answers GoToShop and leaves opening the shop to its caller.
        EXPECT_EQ(engine::SceneManager::FindFirstObjectByType<App::ShopDialog>(), nullptr) << "opens nothing itself";
    }
    // Four ads clicks come from two kinds with two taps each, so the refused ads are counted too.
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"ads", "ads", "ads", "ads", "shop", "close"}));
}

TEST_F(PlayDialogs, ScreenshotsOfTheReviveAndPauseDialogs) {
    OpenRevive();
    RunSeconds(1.3f);
    Screenshot("revive_dialog");
    // Destroyed directly because its countdown would take several more seconds to end. The frames
    // that follow let the object go before the pause dialog is pictured.
    engine::Destroy(engine::SceneManager::FindFirstObjectByType<ReviveDialog>()->GetGameObject());
    RunFrames(2);
    Open<PauseDialog>();
    RunFrames(2);
    Screenshot("pause_dialog");
}

}  // namespace
