/*
 * Checks that a tracked dialog pushes its screen name when it is first shown and pops it when it
 * is first hidden or destroyed. ScreenJournal keeps only the screen calls, and the tests compare
 * that list with the exact pushes and pops expected. The scene is reset before and after each test
 * because the dialogs live on game objects in shared engine state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "monetization/AnalyticsManagerExtensions.h"
#include "platform/core/Time.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "presentation/dialogs/Dialog.h"

namespace {

using namespace Orvane;

class ScreenJournal final : public IAnalyticsManager {
public:
    using IAnalyticsManager::LogEvent;
    std::vector<std::string> calls;

    engine::Task<> Initialize(float) override { return engine::CompletedTask(); }
    void DisableAnalytics() override {}
    void PushScreen(std::string screenName) override { calls.push_back("push " + screenName); }
    bool PopScreen() override {
        calls.push_back("pop");
        return true;
    }
    void PushParameter(std::string, AnalyticsValue) override {}
    bool PopParameter(std::string_view) override { return false; }
    void LogEvent(std::string_view, AnalyticsParameters&) override {}
    void LogAdRevenue(AdNetwork, std::string_view, double, std::string_view, AdFormat, std::string_view) override {}
};

class PlainDialog final : public Dialog<> {};

class TrackDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::ResetForTests();
        engine::FrameClock::Reset();
    }
    void TearDown() override { engine::SceneManager::ResetForTests(); }

    std::shared_ptr<ScreenJournal> analytics = std::make_shared<ScreenJournal>();
};

TEST_F(TrackDialogTest, OnlyTheFirstShowAndHideAreTracked) {
    auto& dialog = engine::GameObject::Create("Dialog").AddComponent<PlainDialog>();
    // Tracking is set up before the first Show; the second show and hide must add nothing to the
    // journal.
    AnalyticsManagerExtensions::TrackDialog(analytics, dialog, "info_dialog");
    (void)dialog.Show();
    (void)dialog.Hide();
    (void)dialog.Show();
    (void)dialog.Hide();
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"push info_dialog", "pop"}));
}

TEST_F(TrackDialogTest, ADestroyedDialogPopsItsScreenAndOneNeverShownPopsNothing) {
    auto& shown = engine::GameObject::Create("Shown").AddComponent<PlainDialog>();
    auto& never = engine::GameObject::Create("Never").AddComponent<PlainDialog>();
    AnalyticsManagerExtensions::TrackDialog(analytics, shown, "shop_dialog");
    AnalyticsManagerExtensions::TrackDialog(analytics, never, "pause_dialog");
    (void)shown.Show();
    // Destroyed while still open, without a Hide, so the pop has to come from the destruction
    // itself.
    engine::Destroy(shown.GetGameObject());
    engine::Destroy(never.GetGameObject());
    // One frame is run before the check, so the pop may come as late as the frame that carries out
    // the destruction.
    engine::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"push shop_dialog", "pop"}));
}

}  // namespace
