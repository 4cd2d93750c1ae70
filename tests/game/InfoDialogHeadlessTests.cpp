/*
 * Opens an info dialog over a screen canvas with the configured services and follows it until a
 * scripted tap completes the awaited result. A coroutine shows the dialog and waits, while the
 * loop applies the script, runs frames and saves one picture on the way. Scenes, clock, fonts and
 * the process-wide locator are shared with the rest of the process, so the test resets the scenes
 * and the clock at both ends and takes its dialog manager back out of the locator.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "game/GameStartup.h"
#include "game/InputScript.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UISystem.h"
#include "presentation/canvas/ICanvasManager.h"
#include "presentation/dialogs/DialogExtensions.h"
#include "presentation/dialogs/DialogManagerExtensions.h"
#include "presentation/dialogs/IDialogManager.h"
#include "presentation/dialogs/InfoDialog.h"

namespace {

namespace Ext = Orvane::ServiceLocatorExtensions;
const std::filesystem::path AssetDir = TANKS_ASSET_DIR;

// A notice the way a screen opens one: the configured services, a screen canvas pushed on the
// stack, the info dialog shown over it and closed by a scripted tap on its button by name.
// The frame drawn while the notice shows is written to info_dialog.png in the test folder.
// With TANKS_UI_WINDOW set (and a display, for example under xvfb-run) the same scene is drawn
// in a window instead.
TEST(InfoDialogHeadless, AScriptedTapOnItsButtonEndsTheAwaitedResult) {
    engine::SceneManager::ResetForTests();
    // The script's times and the moment of the picture are compared with the time since start, so
    // the clock has to begin afresh here.
    engine::FrameClock::Reset();
    Orvane::ServiceLocator locator;
    std::string error;
    // Made before the start-up so that the check for error lines at the end covers it as well as
    // the dialog.
    engine::ConsoleCapture console;
    ASSERT_TRUE(App::GameStartup::Run(locator, AssetDir, &error)) << error;
    auto dialogs = Ext::Resolve<Orvane::IDialogManager>(locator);
    auto canvases = Ext::Resolve<Orvane::ICanvasManager>(locator);
    ASSERT_NE(dialogs, nullptr);
    ASSERT_NE(canvases, nullptr);
    // The companion injects from the process-wide locator.
    Orvane::ServiceLocator::Instance().Provide(Orvane::Type::Of<Orvane::IDialogManager>(), dialogs);

    engine::Fonts::SetDefaultPath(engine::Fonts::FindDefault(AssetDir));
    ASSERT_TRUE(engine::InitRenderLibraries());
    engine::WindowDef def;
    def.headless = std::getenv("TANKS_UI_WINDOW") == nullptr;
    auto window = engine::Window::Create(def);
    window->SetCaptureFrames(true);
    engine::PhaseRegistration render = engine::RenderSystem::Attach(*window);
    engine::UIAttachment ui = engine::UISystem::Attach();

    engine::GameObject& screen = engine::GameObject::Create("MenuCanvas");
    engine::Canvas& canvas = screen.AddComponent<engine::Canvas>();
    screen.AddComponent<engine::CanvasScaler>();
    engine::UIBuilder::Panel("Background", screen.GetTransform(), engine::RectDef::Fill(),
                             engine::Color::FromBytes(30, 60, 44));
    engine::UIBuilder::Label("Title", screen.GetTransform(),
                             engine::RectDef::At({0.0f, -60.0f}, {800.0f, 100.0f}, {0.5f, 1.0f}), "TANKS", 72.0f,
                             engine::Color::FromBytes(240, 220, 120));
    // The screen goes on the stack before the dialog is created, since the notice is meant to open
    // over it.
    canvases->PushCanvas(canvas);

    auto& dialog = Orvane::DialogManagerExtensions::CreateDialog<Orvane::InfoDialog>(*dialogs);
    dialog.SetContent("Level 1 complete!");
    // The dialog does not outlive its closing, as the check after the loop shows. A Ref can be
    // tested for that, where a plain reference would dangle.
    const engine::Ref<Orvane::InfoDialog> ref(dialog);
    // The lambda takes the Ref as a parameter and captures nothing. Parameters are copied into the
    // coroutine's frame, whereas a capture would live in the temporary closure, which is gone
    // while the coroutine still waits.
    engine::Task<Orvane::DialogResult> result =
        [](engine::Ref<Orvane::InfoDialog> notice) -> engine::Task<Orvane::DialogResult> {
        co_await notice->Show();
        co_return co_await Orvane::DialogExtensions::GetResult<Orvane::DialogResult>(*notice);
    }(ref);

    // The picture is due from 0.6 s, between the two taps, and the loop stops once the result is
    // there. If the tap at 0.2 s already completed the result, no picture would be saved and the
    // check on it would fail.
    auto script = App::InputScript::Parse("0.2 tap CloseButton\n0.8 tap CloseButton\n", "notice", &error);
    ASSERT_TRUE(script) << error;
    const auto shot = std::filesystem::current_path() / "info_dialog.png";
    bool saved = false;
    // The limit of 120 frames is 2 s of game time, so a dialog that never closes ends in a failed
    // check instead of a hang. The script is applied before the frame so that frame can act on the
    // tap.
    for (int frame = 0; frame < 120 && !result.IsCompleted(); ++frame) {
        script->Apply(engine::Time::TimeSinceStart());
        engine::FrameLoop::RunFrame(1.0f / 60.0f);
        // Once a save succeeds the flag stops further ones; a failed save is tried again after the
        // next frame.
        if (!saved && engine::Time::TimeSinceStart() >= 0.6f) saved = window->SaveScreenshot(shot, &error);
    }
    EXPECT_TRUE(saved) << error;
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), Orvane::DialogResult::Close);
    // The result may be complete while the dialog object still exists, so one more frame runs
    // before the Ref is expected to be empty.
    engine::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(ref);
    for (const auto& line : console.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    // The process-wide locator outlives the local one. Replacing the entry with null keeps later
    // tests from finding this test's manager.
    Orvane::ServiceLocator::Instance().Provide(Orvane::Type::Of<Orvane::IDialogManager>(), nullptr);
    // The drawing attachments are released while the window and the scene still exist, in the
    // reverse of the order they were made.
    ui.Reset();
    render.Reset();
    engine::SceneManager::ResetForTests();
    engine::FrameClock::Reset();
}

}  // namespace
