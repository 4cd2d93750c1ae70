/*
 * Checks the reader and the player of input scripts: which steps a text yields, how a bad line is
 * reported, and what applying a script at a given time does. Parse turns text into steps ordered
 * by time, and Apply carries out those that have become due since the last call, so the times
 * passed in have to go up. Taps are checked by their effect on a real button and background lines
 * by the application's listener.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/InputScript.h"
#include "platform/core/Application.h"
#include "platform/core/Console.h"
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UISystem.h"

namespace {

using App::InputScript;

TEST(InputScript, ReadsKeysTapsAndBackgroundLines) {
    std::string error;
    // Six lines give five steps, as the comment yields none. The key line at 0.25 is written after
    // the tap at 0.5 but has to come first in the steps, which shows the sorting.
    const auto script = InputScript::Parse(
        "# comment\n0.5 tap 100 200\n0.25 space down\n1 tap CloseButton\n2 background\n3 foreground\n", "s", &error);
    ASSERT_TRUE(script) << error;
    const auto& steps = script->Steps();
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].kind, InputScript::Kind::Key);
    EXPECT_EQ(steps[1].kind, InputScript::Kind::TapAt);
    EXPECT_FLOAT_EQ(steps[1].x, 100.0f);
    EXPECT_FLOAT_EQ(steps[1].y, 200.0f);
    EXPECT_EQ(steps[2].kind, InputScript::Kind::TapNamed);
    EXPECT_EQ(steps[2].name, "CloseButton");
    EXPECT_EQ(steps[3].kind, InputScript::Kind::Background);
    EXPECT_EQ(steps[4].kind, InputScript::Kind::Foreground);
}

TEST(InputScript, NamesTheLineOfABadStep) {
    const struct {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"1 tap", "s:1: expected '<seconds> tap <x> <y>'"},
        {"1 tap 1 2 3", "s:1: expected '<seconds> tap <x> <y>'"},
        {"\n1 background now", "s:2: unexpected 'now'"},
        {"x tap 1 2", "s:1: the time 'x' is not a number"},
        {"1 jump down", "s:1: unknown key 'jump'"},
        {"1 screenshot", "s:1: expected '<seconds> screenshot <file>.png'"},
        {"1 screenshot menu.bmp", "s:1: the screenshot 'menu.bmp' must be a .png file"},
        {"1 screenshot a.png b.png", "s:1: unexpected 'b.png'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s", &error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(InputScript, ScreenshotLinesReachTheTakerInTimeOrderAndAreSkippedWithoutOne) {
    std::string error;
    // The lines are out of time order and in mixed case: the command and the .png ending are
    // accepted in capitals, while the file name has to reach the taker unchanged.
    auto script = InputScript::Parse("2 screenshot later.png\n1 SCREENSHOT shots/Menu.PNG\n", "s", &error);
    ASSERT_TRUE(script) << error;
    EXPECT_TRUE(script->TakesScreenshots());
    std::vector<std::string> taken;
    const InputScript::ScreenshotTaker taker = [&](const std::filesystem::path& file) {
        taken.push_back(file.string()); };
    // At 1.5 the step at 1 is due and the one at 2 is not, so one name is taken.
    script->Apply(1.5f, taker);
    EXPECT_EQ(taken, std::vector<std::string>{"shots/Menu.PNG"});
    // The step at 2 is now due, but there is no taker. It has to be used up all the same, or the
    // script would never finish.
    script->Apply(3.0f);
    EXPECT_TRUE(script->Finished());
    EXPECT_EQ(taken.size(), 1u) << "a run without a window takes none";
    EXPECT_FALSE(InputScript::Parse("0 space down\n", "s", &error)->TakesScreenshots());
}

TEST(InputScript, TapsGoThroughThePointerRoutingAndBackgroundLinesReachTheApplication) {
    // Scenes, input, application state and the UI are all process-wide, so whatever an earlier
    // test left behind is cleared before the button is built.
    engine::SceneManager::ResetForTests();
    engine::Input::Reset();
    engine::Application::Reset();
    engine::UISystem::Reset();
    engine::RenderSystem::SetTargetSize({1280, 720});
    engine::UIAttachment ui = engine::UISystem::Attach();
    engine::GameObject& root = engine::GameObject::Create("Canvas");
    root.AddComponent<engine::Canvas>();
    int clicks = 0;
    engine::UIBuilder::TextButton("Play", root.GetTransform(), engine::RectDef::At({0.0f, 0.0f}, {100.0f, 100.0f}),
                                  engine::Color::White(), "", 10.0f)
        .AddClickListener([&] { ++clicks; });
    std::vector<bool> background;
    auto listener = engine::Application::AddBackgroundListener([&](bool b) { background.push_back(b); });

    std::string error;
    // The point 640 360 is the middle of the 1280 x 720 target, where the button sits, and 10 10
    // lies off it. Both are due by 0.6, yet the count rises from 1 to 2, not to 3.
    auto script = InputScript::Parse(
        "0 tap Play\n0.5 tap 640 360\n0.5 tap 10 10\n1 background\n1 tap Missing\n"
        "2 foreground\n",
        "s", &error);
    ASSERT_TRUE(script) << error;
    engine::ConsoleCapture console;
    script->Apply(0.0f);
    EXPECT_EQ(clicks, 1);
    script->Apply(0.6f);
    EXPECT_EQ(clicks, 2);
    // The background line and the tap on a missing name share this time. The missing name has to
    // end in a warning, with the rest of the script still to run.
    script->Apply(1.0f);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Warning, "no active object named 'Missing'"));
    // The time jumps well past the step at 2, which still has to be carried out: late steps are
    // caught up, not dropped.
    script->Apply(5.0f);
    EXPECT_TRUE(script->Finished());
    EXPECT_EQ(background, (std::vector<bool>{true, false}));
    ui.Reset();
    engine::SceneManager::ResetForTests();
}

}  // namespace
