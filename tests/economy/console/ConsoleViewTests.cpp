/*
 * Drives the console opener and its dialog in a live scene, with fake services placed in the
 * process-wide locator. A test adds commands, creates the opener under a canvas, calls OnPressed
 * and then counts the dialogs found below that canvas. Time moves only when the test runs frames,
 * so both the press window and the dialog's transitions are stepped by hand. The table tests reset
 * the process and call SetUp again for each row, so that no row sees the fakes, clock or scene of
 * the one before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/device/IPlatformManager.h"
#include "core/services/ServiceLocator.h"
#include "economy/EconomyFixture.h"
#include "economy/console/ConsoleCommandConfigs.h"
#include "economy/console/ConsoleDialog.h"
#include "economy/console/ConsoleManager.h"
#include "economy/console/ConsoleManagerView.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "support/ProcessState.h"

namespace {

using Orvane::Internal::ConsoleDialog;
using Orvane::Internal::ConsoleManagerView;

// Only the advertising id matters here. SetUp gives it a listed value, and a test overwrites it to
// play another device.
class FakePlatformManager final : public Orvane::IPlatformManager {
public:
    std::optional<std::string> id;
    [[nodiscard]] bool IsVibrationEnabled() const override { return false; }
    void SetVibrationEnabled(bool) override {}
    engine::Task<> Initialize() override { return engine::CompletedTask(); }
    [[nodiscard]] std::string GetVersionName() override { return "1"; }
    [[nodiscard]] std::string GetVersionCode() override { return "1"; }
    [[nodiscard]] std::optional<std::string> GetAdvertisingId() override { return id; }
    void Vibrate(float, int) override {}
};

class CountingAnalytics final : public Orvane::IAnalyticsManager {
public:
    // Compared with the number of consoles opened: one call is expected for each opening.
    int disabled = 0;
    engine::Task<> Initialize(float) override { return engine::CompletedTask(); }
    void DisableAnalytics() override { ++disabled; }
    void PushScreen(std::string) override {}
    bool PopScreen() override { return false; }
    void PushParameter(std::string, Orvane::AnalyticsValue) override {}
    bool PopParameter(std::string_view) override { return false; }
    void LogEvent(std::string_view, Orvane::AnalyticsParameters&) override {}
    void LogAdRevenue(Orvane::AdNetwork, std::string_view, double, std::string_view, Orvane::AdFormat,
                      std::string_view) override {}
};

// The opener on a canvas, its services in the process-wide locator, and a console with `count`
// commands that count their runs.
class ConsoleViewTest : public testsupport::ProcessTest {
protected:
    // Also called directly by the table tests after a process reset, so it must renew everything a
    // row uses. Clearing `canvas` drops the pointer to the previous row's object, and Dialogs()
    // then answers with an empty list until Opener() runs.
    void SetUp() override {
        ProcessTest::SetUp();
        ConsoleManagerView::ResetWhitelistedIds();
        ConsoleDialog::RegisterTemplate();
        platform = std::make_shared<FakePlatformManager>();
        analytics = std::make_shared<CountingAnalytics>();
        console = std::make_shared<Orvane::ConsoleManager>(Orvane::Internal::ScriptableConsoleManagerConfig());
        canvas = nullptr;
        // Takes the second listed id, so the default list must hold at least two entries. Every
        // test starts as a listed device unless it changes this.
        platform->id = ConsoleManagerView::WhitelistedIds()[1];
        auto& locator = Orvane::ServiceLocator::Instance();
        locator.Provide(Orvane::Type::Of<Orvane::IPlatformManager>(), platform);
        locator.Provide(Orvane::Type::Of<Orvane::IAnalyticsManager>(), analytics);
        locator.Provide(Orvane::Type::Of<Orvane::IConsoleManager>(), console);
    }
    // The id list is static state, so it is put back before the base class tears the process down.
    void TearDown() override {
        ConsoleManagerView::ResetWhitelistedIds();
        ProcessTest::TearDown();
    }

    // Sizes and zeroes `runs` before the commands are added, because each command writes to its
    // own index later. The lambdas capture the fixture, so `runs` must not shrink while a command
    // can still be clicked.
    void AddCommands(int count) {
        runs.assign(static_cast<std::size_t>(count), 0);
        for (int i = 0; i < count; ++i) {
            Orvane::ConsoleManagerExtensions::AddCommand(*console, "Command " + std::to_string(i),
                                                         [this, i] { ++runs[static_cast<std::size_t>(i)]; });
        }
    }

    // Makes a new canvas on every call and remembers it. Dialogs() searches only the latest one,
    // so call this once per scene.
    ConsoleManagerView& Opener() {
        canvas = &engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject& button = engine::GameObject::Create("Opener", &canvas->GetTransform());
        return button.AddComponent<ConsoleManagerView>();
    }

    // Runs frames until the game clock reads at least `time` seconds; steps of 0.25 s keep whole
    // and half seconds exact.
    static void RunUntil(float time) {
        while (engine::Time::TimeSinceStart() + 0.25f <= time) engine::FrameLoop::RunFrame(0.25f);
        // Covers the rest that is shorter than a full step. From 1.0 to 2.9 the loop stops at 2.75
        // and this frame adds about 0.15. A time already reached, such as 0.0 at the start, runs
        // no frame.
        if (engine::Time::TimeSinceStart() < time) engine::FrameLoop::RunFrame(time - engine::Time::TimeSinceStart());
    }

    [[nodiscard]] std::vector<ConsoleDialog*> Dialogs() const {
        return canvas ? canvas->GetComponentsInChildren<ConsoleDialog>() : std::vector<ConsoleDialog*>{};
    }

    std::shared_ptr<FakePlatformManager> platform;
    std::shared_ptr<CountingAnalytics> analytics;
    std::shared_ptr<Orvane::ConsoleManager> console;
    std::vector<int> runs;
    engine::GameObject* canvas = nullptr;
};

// The window is strict: in the second row the presses at 0.0 and 3.0 are exactly three seconds
// apart and open nothing, while 1.0 and 3.5 are 2.5 apart and do. The third row shows that opening
// uses up its presses. If they were kept, the press at 2.5 would open a second console together
// with 1.0 and 2.0.
TEST_F(ConsoleViewTest, ThreePressesWithinThreeSecondsOpenTheConsoleOnAListedDevice) {
    const struct {
        std::vector<float> presses;
        std::vector<int> openedAfter;  // the number of consoles open after each press
    } rows[] = {
        {{0.0f, 1.0f, 2.9f}, {0, 0, 1}},
        {{0.0f, 1.0f, 3.0f, 3.5f}, {0, 0, 0, 1}},                     // the list then holds 1.0, 3.0 and 3.5
        {{0.0f, 1.0f, 2.0f, 2.5f, 2.75f, 3.0f}, {0, 0, 1, 1, 1, 2}},  // three new presses for the next
    };
    for (const auto& row : rows) {
        // Must come before SetUp. Each row's times start at zero and RunUntil only moves forward,
        // so the clock has to begin again.
        testsupport::ResetProcessState();
        SetUp();
        AddCommands(1);
        auto& opener = Opener();
        for (std::size_t i = 0; i < row.presses.size(); ++i) {
            RunUntil(row.presses[i]);
            opener.OnPressed();
            EXPECT_EQ(static_cast<int>(Dialogs().size()), row.openedAfter[i]) << "press " << i;
        }
        // The expected counts are running totals, so the last one is also the number of openings:
        // 2 in the third row.
        EXPECT_EQ(analytics->disabled, row.openedAfter.back());
    }
}

// A missing or unlisted id keeps the console closed, and the editor flag opens it even without an
// id.
TEST_F(ConsoleViewTest, OnlyListedDevicesOrTheEditorOpenIt) {
    const struct {
        std::optional<std::string> id;
        bool editor;
        bool opens;
    } rows[] = {
        {std::nullopt, false, false},
        {"somebody-else", false, false},
        {"", false, false},
        {std::nullopt, true, true},
    };
    for (const auto& row : rows) {
        testsupport::ResetProcessState();
        SetUp();
        // Replaces the listed id from SetUp before the opener exists.
        platform->id = row.id;
        // A static flag, so it is written for every row and not only for the one that needs it.
        ConsoleManagerView::IsEditor = row.editor;
        auto& opener = Opener();
        // No frame runs between the presses, so all six share one clock reading. A console that
        // stays closed is therefore held back by the device check and not by timing.
        for (int i = 0; i < 6; ++i) opener.OnPressed();
        EXPECT_EQ(!Dialogs().empty(), row.opens) << row.id.value_or("(none)");
        EXPECT_EQ(analytics->disabled > 0, row.opens);
    }
}

// Follows one dialog from opening through its show transition and button clicks to its removal.
TEST_F(ConsoleViewTest, TheDialogShowsOneButtonPerCommandAndRunsThem) {
    AddCommands(4);
    auto& opener = Opener();
    for (int i = 0; i < 3; ++i) opener.OnPressed();
    auto dialogs = Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    ConsoleDialog& dialog = *dialogs[0];

    auto* own = dialog.GetGameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(own->SizeDelta().x, 350.0f);
    EXPECT_EQ(own->SizeDelta().y, 650.0f);
    // The `true` includes inactive objects. Without it the unused command slots would be left out
    // and the count below would be too small.
    auto buttons = dialog.GetGameObject().GetComponentsInChildren<engine::Button>(true);
    std::vector<engine::Button*> commands;
    for (auto* button : buttons) {
        // A prefix test on the object's name, which separates the command slots from other buttons
        // such as the close button.
        if (button->GetGameObject().Name().rfind("Command", 0) == 0) commands.push_back(button);
    }
    ASSERT_EQ(commands.size(), static_cast<std::size_t>(ConsoleDialog::MaxCommands));
    auto* layout = commands[0]->GetTransform().Parent()->GetGameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(layout->SizeDelta().x, 300.0f);
    EXPECT_EQ(layout->SizeDelta().y, 600.0f);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // The dialog has a fixed set of slots. With four commands, slots 0 to 3 are active and the
        // rest stay hidden.
        EXPECT_EQ(commands[i]->GetGameObject().ActiveSelf(), i < 4) << i;
    }
    EXPECT_EQ(commands[2]->GetGameObject().GetComponentsInChildren<engine::UIText>()[0]->Text(), "Command 2");

    // The close button does nothing while the dialog is still showing.
    dialog.OnClosePressed();
    EXPECT_FALSE(dialog.IsActive());
    // Half a second of frames, enough for the show transition to end and the dialog to become
    // active.
    for (int i = 0; i < 30; ++i) engine::FrameLoop::RunFrame(1.0f / 60.0f);
    ASSERT_TRUE(dialog.IsActive());

    commands[2]->Click();
    commands[2]->Click();
    commands[0]->Click();
    // Slot 2 was clicked twice and slot 0 once, so each slot runs its own command and can be used
    // again.
    EXPECT_EQ(runs, (std::vector<int>{1, 0, 2, 0}));

    // Taken before closing, because the plain reference must not be used once the dialog is
    // destroyed. The Ref turns false at that point, which is how the removal is observed.
    const engine::Ref<ConsoleDialog> ref(dialog);
    dialog.OnClosePressed();
    for (int i = 0; i < 30; ++i) engine::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(ref);
}

}  // namespace
