/*
 * Checks the canvas stack, the short-lived pop-ups shown on its top canvas, and the overlay that
 * blocks input while an action runs. The pop-up tests share one stack with their manager and step
 * frames by hand, so expected positions and alphas follow from the frame count. The overlay tests
 * hold tasks open through completion sources, which lets them look at the screen before, during
 * and after the action.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../PresentationFixture.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIText.h"
#include "presentation/canvas/CanvasConfigs.h"
#include "presentation/canvas/CanvasManager.h"
#include "presentation/canvas/PopUp.h"
#include "presentation/canvas/PopUpManager.h"
#include "presentation/overlay/BlockDialog.h"

namespace {

using presentation_testing::PresentationFixture;

class CanvasTest : public PresentationFixture {
protected:
    engine::Canvas& NewCanvas(const std::string& name) {
        return engine::GameObject::Create(name).AddComponent<engine::Canvas>();
    }
    std::vector<Orvane::PopUp*> PopUps() const {
        return canvas->GetGameObject().GetComponentsInChildren<Orvane::PopUp>();
    }
};

TEST_F(CanvasTest, TheStackAnswersTheLastPushedCanvas) {
    Orvane::CanvasManager stack;
    // An empty stack throws on reading and on popping, which keeps it apart from a stack whose top
    // canvas was destroyed: that one reads as null and can still be popped.
    EXPECT_THROW((void)stack.CurrentCanvas(), std::logic_error);
    EXPECT_THROW(stack.PopCanvas(), std::logic_error);
    EXPECT_EQ(stack.Count(), 0u);
    engine::Canvas& a = NewCanvas("A");
    engine::Canvas& b = NewCanvas("B");
    stack.PushCanvas(a);
    stack.PushCanvas(b);
    EXPECT_EQ(stack.CurrentCanvas(), &b);
    stack.PopCanvas();
    EXPECT_EQ(stack.CurrentCanvas(), &a);
    // A canvas gone with its scene stays until popped, and reads as none.
    engine::Destroy(a.GetGameObject());
    Frames(1);
    EXPECT_EQ(stack.CurrentCanvas(), nullptr);
    stack.PopCanvas();
    EXPECT_THROW(stack.PopCanvas(), std::logic_error);
}

TEST_F(CanvasTest, PopUpsRiseFadeAndGoAfterOneSecondEach) {
    auto stack = std::make_shared<Orvane::CanvasManager>();
    stack->PushCanvas(*canvas);
    Orvane::PopUpManager popUps(stack, Orvane::ScriptablePopUpManagerConfig());
    popUps.Show("first");
    Frames(30);
    popUps.Show("second");
    ASSERT_EQ(PopUps().size(), 2u);
    Orvane::PopUp& first = *PopUps()[0];
    EXPECT_EQ(first.Content(), "first");
    auto* label = first.GetGameObject().GetComponentInChildren<engine::UIText>();
    ASSERT_NE(label, nullptr);
    // Half way: risen by 50 units from its start, not yet fading.
    EXPECT_NEAR(label->GetTransform().LocalPosition().y, 50.0f, 0.01f);
    EXPECT_NEAR(label->GetColor().a, 1.0f, 0.01f);
    // The first pop-up is now 45 frames old, 0.75 s. The fade takes up the second half of its
    // life, so alpha is about 1 - 0.25 / 0.5 = 0.5. The tolerance leaves room for a step of one
    // frame, about 0.033.
    Frames(15);
    EXPECT_NEAR(label->GetColor().a, 0.5f, 0.05f);
    // That makes 61 frames for the first pop-up, just over its second, and 31 for the second one,
    // which must survive. The label belongs to the first and must not be used from here on.
    Frames(16);
    ASSERT_EQ(PopUps().size(), 1u);
    EXPECT_EQ(PopUps()[0]->Content(), "second");
    Frames(30);
    EXPECT_TRUE(PopUps().empty());
}

TEST_F(CanvasTest, APopUpGoesWithItsCanvas) {
    auto stack = std::make_shared<Orvane::CanvasManager>();
    EXPECT_THROW(Orvane::PopUpManager(stack, Orvane::ScriptablePopUpManagerConfig()).Show("x"), std::logic_error);
    stack->PushCanvas(*canvas);
    Orvane::PopUpManager popUps(stack, Orvane::ScriptablePopUpManagerConfig());
    popUps.Show("x");
    // The Ref can be tested after its target is destroyed, which a plain reference could not. The
    // tween is taken now because the pop-up cannot be asked for it later.
    const engine::Ref<Orvane::PopUp> popUp(PopUps().at(0));
    const engine::Tween animation = popUp->Animation();
    Frames(5);
    engine::Destroy(canvas->GetGameObject());
    Frames(1);
    EXPECT_FALSE(popUp);
    EXPECT_FALSE(animation.IsActive());
    // Seventy frames outlast the one second a pop-up lives, so a leftover tween or removal step
    // would have run by the end.
    Frames(70);  // nothing else happens
}

TEST_F(CanvasTest, BlockShowsTheOverlayWhileTheActionRuns) {
    int pressed = 0;
    engine::Button& button = engine::UIBuilder::TextButton("Button", canvas->GetTransform(),
                                                           engine::RectDef::At({0.0f, 0.0f}, {300.0f, 300.0f}),
                                                           engine::Color::White(), "", 10.0f);
    button.AddClickListener([&] { ++pressed; });
    auto overlays = [] {
        int count = 0;
        // An overlay is recognised as a root canvas with a BlockDialog on the same object, so two
        // blocked actions at once count as two.
        for (engine::Canvas* c : engine::Canvas::RootCanvases())
            if (c->GetGameObject().GetComponent<Orvane::BlockDialog>() != nullptr) ++count;
        return count;
    };

    // At once: made and gone within the call.
    EXPECT_EQ(Orvane::BlockDialog::Block([] { return 7; }), 7);
    EXPECT_EQ(overlays(), 0);

    engine::TaskCompletionSource<std::string> first;
    engine::TaskCompletionSource<> second;
    engine::Task<std::string> a = Orvane::BlockDialog::Block([&] { return first.GetTask(); });
    engine::Task<> b = Orvane::BlockDialog::Block([&] { return second.GetTask(); });
    EXPECT_EQ(overlays(), 2);
    // The centre of the 1280 x 720 target lies over the button, so the count stays at zero only
    // because an overlay takes the tap.
    Tap({640.0f, 360.0f});
    EXPECT_EQ(pressed, 0);
    first.SetResult("done");
    EXPECT_EQ(a.Result(), "done");
    EXPECT_EQ(overlays(), 1);
    // A failed action has to remove its overlay too, and its exception still reaches the caller
    // through the returned task.
    second.SetException(std::make_exception_ptr(std::runtime_error("failed")));
    EXPECT_THROW(b.Result(), std::runtime_error);
    EXPECT_EQ(overlays(), 0);
    Tap({640.0f, 360.0f});
    EXPECT_EQ(pressed, 1);
}

TEST_F(CanvasTest, AnOverlayDestroyedDuringTheActionIsLeftAlone) {
    engine::TaskCompletionSource<int> action;
    engine::Task<int> blocked = Orvane::BlockDialog::Block([&] { return action.GetTask(); });
    engine::SceneManager::Register("Empty", [] {});
    // Loading another scene takes the overlay away while the action is still pending. Completing
    // the action afterwards must neither touch the destroyed overlay nor lose the result.
    engine::Task<> load = engine::SceneManager::LoadSceneAsync("Empty");
    Frames(2);
    ASSERT_TRUE(load.IsCompleted());
    action.SetResult(3);
    EXPECT_EQ(blocked.Result(), 3);
}

}  // namespace
