/*
 * Runs the level completed and level failed dialogs as a player would, mostly by tapping buttons
 * by name, and checks the result, the gold paid and the clicks. The completed dialog multiplies
 * its base reward of 50 by the zone a sweeping marker stands in, so the tests place the marker
 * themselves to get a known zone. Ads are scripted before they are tapped, and a refused or failed
 * one opens a notice that has to go away before the dialog carries on. Gold and clicks last across
 * the dialogs opened within one test, which is why balances are reset for each row and clicks are
 * compared as one list at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "presentation/dialogs/DialogExtensions.h"
#include "presentation/dialogs/InfoDialog.h"
#include "screens/dialogs/level/LevelCompletedDialog.h"
#include "screens/dialogs/level/LevelFailedDialog.h"
#include "screens/support/ScreensFixture.h"

namespace {

using namespace ScreensTests;
using App::LevelCompletedDialog;
using App::LevelFailedDialog;
using Orvane::DialogResult;

// Returns the first child transform with this name, or null. Names are matched exactly, and
// callers that expect the part to exist dereference the result directly.
engine::Transform* Part(engine::Component& dialog, const std::string& name) {
    for (auto* transform : dialog.GetGameObject().GetComponentsInChildren<engine::Transform>(true))
        if (transform->GetGameObject().Name() == name) return transform;
    return nullptr;
}

// Finds the text on the named part or below it, so a button can be named to read its caption.
// Gives null if the part is missing or holds no text.
engine::UIText* Label(engine::Component& dialog, const std::string& name) {
    engine::Transform* part = Part(dialog, name);
    return part == nullptr ? nullptr : part->GetGameObject().GetComponentInChildren<engine::UIText>(true);
}

class LevelResultDialogs : public ScreensFixture {
protected:
    // The level is zero-based: 7 is shown as Level 8.
    LevelCompletedDialog& OpenCompleted(int level) {
        return Open<LevelCompletedDialog>([level](LevelCompletedDialog& d) { d.SetLevel(level); });
    }
    static float MarkerX(LevelCompletedDialog& dialog) { return Part(dialog, "Triangle")->LocalPosition().x; }
    static void PutMarker(LevelCompletedDialog& dialog, float x) {
        Part(dialog, "Triangle")->SetLocalPosition({x, 0.0f, 0.0f});
    }
    // The notice of a refused ad, if one is open.
    static Orvane::InfoDialog* Notice() { return engine::SceneManager::FindFirstObjectByType<Orvane::InfoDialog>(); }
};

TEST_F(LevelResultDialogs, CompletedPaysTheBaseRewardOnceOrNothing) {
    struct Row {
        const char* button;
        DialogResult result;
        int paid;
    };
    // Reject takes the plain reward, 100 + 50 = 150, while Next leaves the balance at 100. Each
    // row sets the balance again, so the first payment does not carry over.
    for (const Row row : {Row{"RejectButton", DialogResult::Continue, 50}, Row{"NextButton", DialogResult::Close, 0}}) {
        SCOPED_TRACE(row.button);
        SetBalance("gold", 100);
        auto& dialog = OpenCompleted(7);
        // The reference returned by OpenCompleted dangles after the dialog destroys itself, so the
        // last check of the row needs this Ref.
        const engine::Ref<LevelCompletedDialog> ref(dialog);
        EXPECT_EQ(Label(dialog, "LevelText")->Text(), "Level 8");
        EXPECT_EQ(Label(dialog, "GoldText")->Text(), "50");
        auto result = Orvane::DialogExtensions::GetResult(dialog);
        Tap(row.button);
        Tap(row.button);  // hiding by now: ignored
        ASSERT_TRUE(RunUntil([&] { return result.IsCompleted(); }));
        EXPECT_EQ(result.Result(), row.result);
        EXPECT_EQ(Balance("gold"), 100 + row.paid);
        RunFrames(2);
        EXPECT_FALSE(ref) << "a hidden dialog destroys itself";
    }
    // Four taps give two clicks: the second tap of each row is neither paid nor counted.
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"reject", "next"}));
    EXPECT_EQ(Events("track_click").front(), "button=reject screen=level_completed_dialog");
}

TEST_F(LevelResultDialogs, TheMarkerZoneGivesTheMultiplierAndNeverLessThanOne) {
    auto& dialog = OpenCompleted(0);
    // Thresholds 55, 120 and 185 either side of the centre; beyond the last the reward is plain.
    const std::pair<float, int> rows[] = {{0.0f, 4},   {54.0f, 4},   {-54.0f, 4}, {55.0f, 3},  {-119.0f, 3},
                                          {150.0f, 2}, {-184.0f, 2}, {185.0f, 1}, {-250.0f, 1}};
    // A threshold belongs to the zone outside it: 54 gives 4 but 55 gives 3, and 184 gives 2 but
    // 185 gives 1. The multiplier is read straight after placing the marker, with no frame between
    // in which the sweep could move it.
    for (const auto& [x, multiplier] : rows) {
        PutMarker(dialog, x);
        EXPECT_EQ(dialog.GetMultiplier(), multiplier) << x;
    }
    // The shown multiplier follows the sweep.
    RunSeconds(0.5f);
    EXPECT_EQ(Label(dialog, "CompletedAdsButton")->Text(), "Collect " + std::to_string(dialog.GetMultiplier()) + "X");
}

TEST_F(LevelResultDialogs, AWatchedAdPaysTheStoppedMarkersMultiplier) {
    struct Row {
        float markerX;
        int multiplier;
    };
    // The marker beyond every threshold still pays the plain reward.
    for (const Row row : {Row{10.0f, 4}, Row{-100.0f, 3}, Row{240.0f, 1}}) {
        SCOPED_TRACE(row.markerX);
        SetBalance("gold", 0);
        ScriptRewardedAd(AdOutcome::Completed);
        auto& dialog = OpenCompleted(2);
        auto result = Orvane::DialogExtensions::GetResult(dialog);
        RunFrames(1);
        // Placed right before the tap, as frames run in between would let the sweep carry the
        // marker out of the wanted zone.
        PutMarker(dialog, row.markerX);
        Tap("CompletedAdsButton");
        EXPECT_FLOAT_EQ(MarkerX(dialog), row.markerX) << "the marker stops where it was";
        ASSERT_TRUE(RunUntil([&] { return result.IsCompleted(); }));
        EXPECT_EQ(result.Result(), DialogResult::Ads);
        // At 10 the marker is in the centre zone and pays 50 * 4 = 200; at -100 it lies between 55
        // and 120 and pays 150; at 240 it pays 50.
        EXPECT_EQ(Balance("gold"), 50 * row.multiplier);
        RunFrames(2);
    }
}

// Both ways out of the notice must set the marker free. A destroyed notice gives no result, so a
// dialog that waited for one alone would keep its marker held for good.
TEST_F(LevelResultDialogs, ARefusedAdPaysNothingAndTheMarkerSweepsAgainHoweverTheNoticeEnds) {
    for (const bool closedByItsButton : {true, false}) {
        SCOPED_TRACE(closedByItsButton ? "notice closed" : "notice destroyed without a result");
        SetBalance("gold", 0);
        ScriptRewardedAd(AdOutcome::Refused);
        auto& dialog = OpenCompleted(0);
        const engine::Ref<LevelCompletedDialog> ref(dialog);
        RunFrames(10);
        PutMarker(dialog, 30.0f);
        Tap("CompletedAdsButton");
        ASSERT_TRUE(RunUntil([&] { return Notice() != nullptr && Notice()->IsActive(); }));
        // Long enough for a running sweep to show, so an unchanged position means that the marker
        // is held and not just between two steps.
        RunSeconds(0.5f);
        EXPECT_FLOAT_EQ(MarkerX(dialog), 30.0f) << "held while the notice is open";
        if (closedByItsButton) {
            Tap("CloseButton");
        } else {
            engine::Destroy(Notice()->GetGameObject());
        }
        RunSeconds(0.6f);
        // An assertion, because the lines below use the plain reference and would touch a
        // destroyed object if the dialog had gone with its notice.
        ASSERT_TRUE(ref);
        EXPECT_TRUE(dialog.IsActive());
        EXPECT_NE(MarkerX(dialog), 30.0f) << "the sweep runs again";
        EXPECT_EQ(Balance("gold"), 0);
        // Ends this dialog before the next round opens its own, through the button that pays
        // nothing.
        Tap("NextButton");
        RunFrames(30);
    }
}

TEST_F(LevelResultDialogs, FailedOffersRetryLeavingAndGoldForEachWatchedAd) {
    SetBalance("gold", 0);
    ScriptRewardedAd(AdOutcome::Completed);
    auto& dialog = Open<LevelFailedDialog>([](LevelFailedDialog& d) { d.SetLevel(7); });
    EXPECT_EQ(Label(dialog, "LevelText")->Text(), "Level 8");
    EXPECT_EQ(Label(dialog, "FailedAdsButton")->Text(), "30");
    auto result = Orvane::DialogExtensions::GetResult(dialog);
    // Unlike the completed dialog, this one stays open after a paid ad and can pay again: 30 after
    // the first, 60 after the second.
    for (int watched = 1; watched <= 2; ++watched) {
        // The predicate is never true, so this runs for the whole limit and its result means
        // nothing.
        RunUntil([] { return false; }, 20);  // the next ad loads
        Tap("FailedAdsButton");
        ASSERT_TRUE(RunUntil([&] { return Balance("gold") == 30 * watched; })) << watched;
        EXPECT_TRUE(dialog.IsActive());
    }
    ScriptRewardedAd(AdOutcome::Failed);
    Tap("FailedAdsButton");
    ASSERT_TRUE(RunUntil([&] { return Notice() != nullptr && Notice()->IsActive(); }));
    // The third ad fails, so the balance stays at 60 and a notice opens in place of a payment.
    EXPECT_EQ(Balance("gold"), 60);
    Tap("CloseButton");
    RunSeconds(0.5f);
    Tap("RestartButton");
    ASSERT_TRUE(RunUntil([&] { return result.IsCompleted(); }));
    EXPECT_EQ(result.Result(), App::LevelFailedDialogResult::Retry);

    // The first dialog has ended, so the other way out needs a fresh one. Its level is not set
    // because nothing here reads the label.
    auto& again = Open<LevelFailedDialog>();
    auto closed = Orvane::DialogExtensions::GetResult(again);
    Tap("EndButton");
    ASSERT_TRUE(RunUntil([&] { return closed.IsCompleted(); }));
    EXPECT_EQ(closed.Result(), App::LevelFailedDialogResult::Close);
    // The failed ad counts as a click as well, which makes three ads for two payments.
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"ads", "ads", "ads", "restart", "end"}));
}

// Creates and shows the dialog by hand to catch it in its zoom, and calls the handler directly.
// Were the press merely delayed, the balance would have risen by the time the dialog is active.
TEST_F(LevelResultDialogs, PressesDuringTheZoomAreIgnored) {
    SetBalance("gold", 0);
    auto& dialog =
        Orvane::DialogManagerExtensions::CreateDialog<LevelCompletedDialog>(*Service<Orvane::IDialogManager>());
    engine::Forget(dialog.Show());
    RunFrames(3);
    ASSERT_FALSE(dialog.IsActive());
    dialog.OnRejectButtonPressed();
    RunSeconds(0.5f);
    ASSERT_TRUE(dialog.IsActive());
    EXPECT_EQ(Balance("gold"), 0);
    EXPECT_TRUE(Clicks().empty());
}

// Checks no values and just produces the pictures. The completed dialog is closed and given time
// to leave, so that it does not appear behind the failed one.
TEST_F(LevelResultDialogs, ScreenshotsOfTheResultDialogs) {
    OpenCompleted(4);
    RunSeconds(0.4f);
    Screenshot("level_completed_dialog");
    Tap("NextButton");
    RunSeconds(0.5f);
    Open<LevelFailedDialog>([](LevelFailedDialog& d) { d.SetLevel(4); });
    RunFrames(2);
    Screenshot("level_failed_dialog");
}

}  // namespace
