/*
 * Starts the game's services on a listed device, opens the hidden console through its opener and
 * clicks its command buttons, checking each effect in the store, the level manager or the recorded
 * SDK calls. The analytics record is read before the console opens, cleared, and read again at the
 * end, which shows that opening it stops the store event. Device settings and SDK records are
 * reached through static calls, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "economy/IStoreManager.h"
#include "economy/console/ConsoleDialog.h"
#include "economy/console/ConsoleManagerView.h"
#include "economy/progress/ILevelManager.h"
#include "game/GameStartup.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"
#include "platform/device/Device.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/FirebaseAnalytics.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIText.h"
#include "support/ProcessState.h"

#include "HeadlessScreen.h"

namespace {

namespace Ext = Orvane::ServiceLocatorExtensions;
using Orvane::Internal::ConsoleDialog;
using Orvane::Internal::ConsoleManagerView;

const std::filesystem::path AssetDir = TANKS_ASSET_DIR;

// Looks through the calls recorded since the last reset. An entry without a call or name key reads
// as empty and does not match.
bool SentEvent(std::string_view name) {
    for (const auto& call : engine::FirebaseAnalytics::Calls()) {
        if (call.value("call", "") == "LogEvent" && call.value("name", "") == name) return true;
    }
    return false;
}

// The shipped services on a device whose advertising id is listed: the hidden opener, three quick
// presses, and every configured command pressed through the console's own buttons.
class ConsoleHeadless : public testsupport::ProcessTest {
protected:
    // The listed ids belong to the class, not to an instance, so they are reset here to keep one
    // test from affecting the next.
    void TearDown() override {
        ConsoleManagerView::ResetWhitelistedIds();
        ProcessTest::TearDown();
    }
};

TEST_F(ConsoleHeadless, AListedDeviceOpensTheConsoleAndItsCommandsRunThroughItsButtons) {
    engine::DeviceConfig device;
    device.advertisingId = ConsoleManagerView::WhitelistedIds()[0];
    engine::Device::Configure(device);
    engine::ConsoleCapture console;
    auto& locator = Orvane::ServiceLocator::Instance();
    std::string error;
    ASSERT_TRUE(App::GameStartup::Run(locator, AssetDir, &error)) << error;
    auto store = Ext::Resolve<Orvane::IStoreManager>(locator);
    auto levels = Ext::Resolve<Orvane::ILevelManager>(locator);
    // The starting balance is kept so that the later check measures only what the command adds.
    const int gems = store->GetBalance("gem");
    ASSERT_EQ(levels->GetMode("story")->UnlockedLevels(), 1);
    // Before the console opens, a balance change is tracked.
    store->AddBalance("gold", 1);
    // Ten frames of 0.1 s give the event a second of game time to be sent before it is looked for.
    for (int i = 0; i < 10; ++i) engine::FrameLoop::RunFrame(0.1f);
    ASSERT_TRUE(SentEvent("track_store"));
    // Clears the event just found; otherwise the last analytics check would find it again.
    engine::FirebaseAnalytics::Reset();

    gametesting::HeadlessScreen screen(AssetDir);
    engine::GameObject& canvas = engine::GameObject::Create("ScreenCanvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    auto& opener = engine::GameObject::Create("Opener", &canvas.GetTransform()).AddComponent<ConsoleManagerView>();
    // Three presses 0.2 s apart, with a frame after each so that game time passes between them.
    for (int i = 0; i < 3; ++i) {
        opener.OnPressed();
        engine::FrameLoop::RunFrame(0.2f);
    }
    auto dialogs = canvas.GetComponentsInChildren<ConsoleDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    // About 0.67 s of frames pass before the dialog is expected to be active.
    for (int i = 0; i < 20; ++i) engine::FrameLoop::RunFrame(1.0f / 30.0f);
    ASSERT_TRUE(dialogs[0]->IsActive());

    std::vector<std::string> labels;
    std::vector<engine::Button*> buttons;
    for (auto* button : dialogs[0]->GetGameObject().GetComponentsInChildren<engine::Button>()) {
        // Other buttons in the dialog are skipped. Labels and buttons are filled together, so one
        // index serves both.
        if (button->GetGameObject().Name().rfind("Command", 0) != 0) continue;
        labels.push_back(button->GetGameObject().GetComponentsInChildren<engine::UIText>()[0]->Text());
        buttons.push_back(button);
    }
    // The order matters as well as the text, because the clicks below pick commands by index.
    EXPECT_EQ(labels, (std::vector<std::string>{"Add 10000 gold", "Add 1000 gem", "Open ad inspector",
                                                "Unlock all story levels"}));
    // An assertion, not an expectation: with fewer buttons the indexing below would run out of
    // range.
    ASSERT_EQ(buttons.size(), 4u);
    std::string shot;
    EXPECT_TRUE(screen.Save("console_dialog.png", &shot)) << shot;

    buttons[1]->Click();
    EXPECT_EQ(store->GetBalance("gem"), gems + 1000);
    buttons[3]->Click();
    // Only one level was unlocked at the start, so reaching 6 shows that the command took effect.
    EXPECT_EQ(levels->GetMode("story")->UnlockedLevels(), 6);
    buttons[2]->Click();
    engine::FrameLoop::RunFrame(0.1f);
    bool inspected = false;
    // Searches the whole text of each recorded call, so the match does not depend on which field
    // holds the word.
    for (const auto& call : engine::MaxSdk::Calls())
        inspected = inspected || call.dump().find("Debugger") != std::string::npos;
    EXPECT_TRUE(inspected);

    // Opening switched analytics off: the balance change sent no store event.
    EXPECT_FALSE(SentEvent("track_store"));
    // The capture began before startup, so an error logged at any step up to here fails the test.
    for (const auto& line : console.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
