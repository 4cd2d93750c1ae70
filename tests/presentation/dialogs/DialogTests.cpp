/*
 * Drives a dialog through Show and Hide to pin down the order of its four events, the moment
 * IsActive flips and what the helpers that wait for a dialog return. Tests build a dialog under
 * the fixture's canvas with MakeDialog, attach a log or observer before the calls that matter,
 * then show and hide it. The observer has to come first, because a dialog without transitions
 * sends its events inside Show and Hide themselves. Frames are run where a timed transition or a
 * deferred destruction needs them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../PresentationFixture.h"
#include "platform/core/Console.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Templates.h"
#include "platform/ui/RectTransform.h"
#include "presentation/dialogs/Dialog.h"
#include "presentation/dialogs/DialogExtensions.h"
#include "presentation/dialogs/DialogResult.h"

namespace {

using engine::ConsoleCapture;
using engine::LogLevel;
using Orvane::DialogObserver;
using Orvane::DialogResult;
using presentation_testing::PresentationFixture;

class ResultDialog final : public Orvane::Dialog<DialogResult> {};

class DialogTest : public PresentationFixture {
protected:
    // The object lives in the canvas hierarchy, not in the test, so the returned reference must
    // not be used once a frame has carried out its destruction.
    ResultDialog& MakeDialog() {
        engine::GameObject& object = engine::GameObject::Create("Dialog", &canvas->GetTransform());
        object.AddComponent<engine::RectTransform>().Stretch();
        return object.AddComponent<ResultDialog>();
    }

    // Records every event with IsActive at that moment.
    std::shared_ptr<std::vector<std::string>> Record(Orvane::IDialog<>& dialog) {
        // Shared between the caller and the four callbacks, so the log can still be read after the
        // dialog has been destroyed.
        auto log = std::make_shared<std::vector<std::string>>();
        auto* d = &dialog;
        DialogObserver o;
        // The digit is IsActive at the time of the event. A full cycle reads 0, 1, 1, 0: the flag
        // flips between will-show and did-show, and again between will-hide and did-hide.
        o.OnWillShow = [log, d] { log->push_back(std::string("will-show ") + (d->IsActive() ? "1" : "0")); };
        o.OnDidShow = [log, d] { log->push_back(std::string("did-show ") + (d->IsActive() ? "1" : "0")); };
        o.OnWillHide = [log, d] { log->push_back(std::string("will-hide ") + (d->IsActive() ? "1" : "0")); };
        o.OnDidHide = [log, d] { log->push_back(std::string("did-hide ") + (d->IsActive() ? "1" : "0")); };
        // Kept in the fixture because the handle would otherwise end with this function, while the
        // events come later.
        _handles.push_back(dialog.AddObserver(std::move(o)));
        return log;
    }

    std::vector<Orvane::ObserverHandlePtr> _handles;
};

TEST_F(DialogTest, WithoutTransitionsShowAndHideRunWithinTheCall) {
    ResultDialog& dialog = MakeDialog();
    // A plain reference cannot tell whether its object still exists; the Ref turns false when it
    // is gone.
    const engine::Ref<ResultDialog> ref(dialog);
    auto log = Record(dialog);
    engine::Task<> show = dialog.Show();
    EXPECT_TRUE(show.IsCompleted());
    EXPECT_TRUE(dialog.IsActive());
    engine::Task<> hide = dialog.Hide();
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_EQ(*log, (std::vector<std::string>{"will-show 0", "did-show 1", "will-hide 1", "did-hide 0"}));
    EXPECT_TRUE(ref);  // destruction is asked for, done at the end of the frame
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(DialogTest, RefusalsAreLoggedAndSendNothing) {
    ConsoleCapture console;
    ResultDialog& dialog = MakeDialog();
    EXPECT_TRUE(dialog.Hide().IsCompleted());
    EXPECT_TRUE(console.Contains(LogLevel::Error, "Hide() called when not active"));
    auto log = Record(dialog);
    (void)dialog.Show();
    // Emptied so that the next match can only come from the second Show.
    console.Clear();
    EXPECT_TRUE(dialog.Show().IsCompleted());
    EXPECT_TRUE(console.Contains(LogLevel::Error, "Show() called when active"));
    // Both entries belong to the accepted Show; the refused one added none.
    EXPECT_EQ(log->size(), 2u);
    (void)dialog.Hide();
    // No frame has run since the accepted Hide, so the dialog object still exists and can refuse
    // the next one.
    console.Clear();
    (void)dialog.Hide();
    EXPECT_TRUE(console.Contains(LogLevel::Error, "Hide() called when not active"));
    EXPECT_EQ(log->size(), 4u);
}

TEST_F(DialogTest, DuringTheShowTransitionTheDialogIsNotActive) {
    ConsoleCapture console;
    ResultDialog& dialog = MakeDialog();
    auto log = Record(dialog);
    // One source per factory call lets the test finish the two pending shows separately.
    std::vector<engine::TaskCompletionSource<>> transitions;
    dialog.SetShowTransitionFactory([&transitions] {
        transitions.emplace_back();
        return transitions.back().GetTask();
    });
    engine::Task<> show = dialog.Show();
    EXPECT_FALSE(show.IsCompleted());
    EXPECT_FALSE(dialog.IsActive());
    // Not refused while showing: will-show again and the factory runs a second time.
    engine::Task<> again = dialog.Show();
    EXPECT_EQ(transitions.size(), 2u);
    // Hide refuses, Hide(result) does nothing and stores nothing.
    (void)dialog.Hide();
    EXPECT_TRUE(console.Contains(LogLevel::Error, "Hide() called when not active"));
    EXPECT_TRUE(dialog.Hide(DialogResult::Buy).IsCompleted());
    // Result throws as long as no result is stored, which proves that the Hide(Buy) above left
    // nothing behind.
    EXPECT_THROW((void)dialog.Result(), Orvane::Exception);
    transitions[0].SetResult();
    EXPECT_TRUE(show.IsCompleted());
    EXPECT_TRUE(dialog.IsActive());
    // The dialog is already active here, yet the second show still finishes and sends its own
    // did-show.
    transitions[1].SetResult();
    EXPECT_EQ(*log, (std::vector<std::string>{"will-show 0", "will-show 0", "did-show 1", "did-show 1"}));
}

TEST_F(DialogTest, HideWithAResultStoresItBeforeWillHide) {
    ResultDialog& dialog = MakeDialog();
    std::optional<DialogResult> seen;
    DialogObserver o;
    // Reading the result inside will-hide checks the order: if it were stored later, Result would
    // throw here.
    o.OnWillHide = [&] { seen = dialog.Result(); };
    auto handle = dialog.AddObserver(std::move(o));
    (void)dialog.Show();
    engine::Task<DialogResult> result = Orvane::DialogExtensions::GetResult<DialogResult>(dialog);
    (void)dialog.Hide(DialogResult::Restart);
    EXPECT_EQ(seen, DialogResult::Restart);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), DialogResult::Restart);
}

TEST_F(DialogTest, GetResultOfAPlainHideFails) {
    ResultDialog& dialog = MakeDialog();
    (void)dialog.Show();
    // Both waits are taken while the dialog is shown and end with the same Hide. Wait does not
    // care about a result, GetResult fails without one.
    engine::Task<DialogResult> result = Orvane::DialogExtensions::GetResult<DialogResult>(dialog);
    engine::Task<> wait = Orvane::DialogExtensions::Wait(dialog);
    (void)dialog.Hide();
    EXPECT_TRUE(wait.IsCompleted());
    ASSERT_TRUE(result.IsFaulted());
    try {
        (void)result.Result();
        // Reached only if Result returned a value instead of rethrowing the stored exception.
        FAIL();
    } catch (const Orvane::Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid dialog result");
    }
}

TEST_F(DialogTest, AFailingTransitionLeavesTheDialogInactive) {
    ResultDialog& dialog = MakeDialog();
    auto log = Record(dialog);
    // The task has already failed when the factory returns it, so Show fails within the call,
    // after will-show and before did-show.
    dialog.SetShowTransitionFactory(
        [] { return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("broken"))); });
    engine::Task<> show = dialog.Show();
    EXPECT_TRUE(show.IsFaulted());
    EXPECT_FALSE(dialog.IsActive());
    EXPECT_EQ(*log, (std::vector<std::string>{"will-show 0"}));
}

TEST_F(DialogTest, ZoomTransitionScalesFromTheInitialScaleAndBack) {
    ResultDialog& dialog = MakeDialog();
    engine::GameObject& layerObject = engine::GameObject::Create("Layer", &dialog.GetTransform());
    auto& layer = layerObject.AddComponent<engine::RectTransform>();
    Orvane::DialogExtensions::AddZoomTransition(dialog, layer, 0.25f);
    std::vector<float> scales;
    DialogObserver o;
    // Sampled at the two ends of the cycle. The layer already has its initial scale of 0.01 at
    // will-show, before a frame of the transition has run.
    o.OnWillShow = [&] { scales.push_back(layer.GetTransform().LocalScale().x); };
    o.OnDidHide = [&] { scales.push_back(layer.GetTransform().LocalScale().x); };
    auto handle = dialog.AddObserver(std::move(o));
    engine::Task<> show = dialog.Show();
    // Ten frames fall short of the 0.25 transition, twenty are enough for it.
    Frames(10);
    EXPECT_FALSE(show.IsCompleted());
    Frames(10);
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_FLOAT_EQ(layer.GetTransform().LocalScale().x, 1.0f);
    engine::Task<> hide = dialog.Hide();
    Frames(20);
    ASSERT_TRUE(hide.IsCompleted());
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_FLOAT_EQ(scales[0], 0.01f);
    // The tolerance allows for rounding where the shrinking ends.
    EXPECT_NEAR(scales[1], 0.01f, 1e-6f);
}

TEST_F(DialogTest, ADialogDestroyedBeforeItHidEndsItsWaits) {
    ResultDialog& dialog = MakeDialog();
    auto log = Record(dialog);
    (void)dialog.Show();
    engine::Task<> wait = Orvane::DialogExtensions::Wait(dialog);
    engine::Task<DialogResult> result = Orvane::DialogExtensions::GetResult<DialogResult>(dialog);
    engine::Destroy(canvas->GetGameObject());  // the screen goes, the dialog with it
    Frames(1);
    EXPECT_TRUE(wait.IsCompleted());
    // Hide was never called, so no result exists and GetResult fails, while the plain wait just
    // completes.
    EXPECT_TRUE(result.IsFaulted());
    EXPECT_EQ(log->back(), "did-hide 0");
}

TEST_F(DialogTest, ADialogDestroyedDuringItsHideTransitionSendsDidHideOnce) {
    ResultDialog& dialog = MakeDialog();
    auto log = Record(dialog);
    // Completed by hand, so that the destruction falls in the middle of the hide.
    engine::TaskCompletionSource<> transition;
    dialog.SetHideTransitionFactory([&transition] { return transition.GetTask(); });
    (void)dialog.Show();
    engine::Task<DialogResult> result = Orvane::DialogExtensions::GetResult<DialogResult>(dialog);
    engine::Task<> hide = dialog.Hide(DialogResult::Next);
    engine::Destroy(dialog.GetGameObject());
    Frames(1);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), DialogResult::Next);  // the result was stored before it went
    transition.SetResult();                          // the routine resumes on a gone dialog
    EXPECT_TRUE(hide.IsCompleted());
    // The destruction has already ended the waits, so the resumed routine must not announce
    // did-hide a second time.
    EXPECT_EQ(std::count(log->begin(), log->end(), "did-hide 0"), 1);
}

}  // namespace
