#pragma once

// The screens' tests: the game's services started the way the game starts them, into the
// process-wide locator that the screens inject from, with a headless window, the interface system
// and one screen canvas pushed, so that scenes and dialogs can be created, drawn and tapped by
// object name. Every test starts from the state a fresh process has, whatever ran before it in the
// same program.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/config/ConfigAssetDatabase.h"
#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorConfig.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "monetization/IAnalyticsManager.h"
#include "platform/core/Console.h"
#include "platform/render/Window.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UISystem.h"
#include "presentation/dialogs/DialogManagerExtensions.h"
#include "presentation/dialogs/IDialogManager.h"
#include "support/ProcessState.h"

namespace engine {
class Canvas;
}

namespace ScreensTests {

inline const std::filesystem::path AssetDir = TANKS_ASSET_DIR;
constexpr float FrameDelta = 1.0f / 60.0f;

// Runs frames until task ends (at most limit frames); answers whether it did.
template <class T>
bool RunUntil(const engine::Task<T>& task, int limit = 600) {
    for (int frame = 0; frame < limit && !task.IsCompleted(); ++frame) engine::FrameLoop::RunFrame(FrameDelta);
    return task.IsCompleted();
}

inline void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::FrameLoop::RunFrame(FrameDelta);
}

// The first object called name under root, depth first (inactive ones included).
engine::GameObject* FindChild(engine::Transform& root, std::string_view name);

// The shipped start-up configuration (the database keeps its assets alive).
struct StartConfig {
    std::shared_ptr<Orvane::ConfigAssetDatabase> database;
    std::shared_ptr<Orvane::ScriptableServiceLocatorConfig> config;

    static StartConfig Load();
};

// Events as "name button=..." (the "button" parameter only) and the screens pushed and popped.
class RecordingAnalytics final : public Orvane::IAnalyticsManager {
public:
    using IAnalyticsManager::LogEvent;

    engine::Task<> Initialize(float) override { return engine::CompletedTask(); }
    void DisableAnalytics() override {}
    void PushScreen(std::string name) override { screens.push_back("+" + name); }
    bool PopScreen() override {
        screens.push_back("-");
        return true;
    }
    void PushParameter(std::string, Orvane::AnalyticsValue) override {}
    bool PopParameter(std::string_view) override { return false; }
    void LogEvent(std::string_view name, Orvane::AnalyticsParameters& parameters) override;
    void LogAdRevenue(Orvane::AdNetwork, std::string_view, double, std::string_view, Orvane::AdFormat,
                      std::string_view) override {}

    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    std::vector<std::string> screens;
};

// Member names of every log line, in order.
class RecordingLog final : public Orvane::ILogManager {
public:
    using ILogManager::Log;

    engine::Task<> Initialize(float) override { return engine::CompletedTask(); }
    void Log(std::string_view, std::string_view memberName, std::string_view, int) override {
        members.emplace_back(memberName);
    }

    std::vector<std::string> members;
};

// A test with the process reset around it, and on top of that what the screens' program keeps
// for the process: the service locator emptied, the ads and analytics stand-ins forgotten (their
// scripts, caps and delivered calls), the player's saved records removed. For tests that start
// the services themselves (the splash's).
class ScreensProcessTest : public testsupport::ProcessTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

class ScreensFixture : public ScreensProcessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the analytics and log services with the recorders below, for tests that check
    // exactly what a screen sends and logs.
    void UseRecorders();

    // Runs frames of 1/60 s until done() or the frame budget runs out; answers done(). Each frame
    // also lets a millisecond of real time pass, for the stand-ins that answer on real time.
    template <class F>
    bool RunUntil(F done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            engine::FrameLoop::RunFrame(FrameDelta);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    template <class T>
    bool RunUntil(const engine::Task<T>& task, int maxFrames = 600) {
        return RunUntil([&] { return task.IsCompleted(); }, maxFrames);
    }
    void RunFrames(int frames) { Frames(frames); }
    void RunSeconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Presses and releases the pointer over the centre of the first active object of that name,
    // through the interface router, then runs one frame. Fails the test when there is none.
    void Tap(std::string_view objectName);
    [[nodiscard]] static bool IsShown(std::string_view objectName);

    // The rewarded ads of the mediation stand-in from now on: completed, refused (closed before
    // the reward) or failed to show.
    enum class AdOutcome { Completed, Refused, Failed };
    void ScriptRewardedAd(AdOutcome outcome);

    // Every delivered analytics event of that name, as "key=value ..." in parameter order.
    [[nodiscard]] static std::vector<std::string> Events(std::string_view name);
    // The "button" of every delivered "track_click" so far, in order.
    [[nodiscard]] static std::vector<std::string> Clicks();

    // Writes the frame last drawn to <test folder>/<name>.png; answers the path.
    std::filesystem::path Screenshot(const std::string& name);

    template <class T>
    static std::shared_ptr<T> Service() {
        return Orvane::ServiceLocatorExtensions::Resolve<T>(Orvane::ServiceLocator::Instance());
    }

    // Creates the dialog through the dialog service, lets configure set it up as its caller
    // would, shows it and runs frames until it is fully shown.
    template <class D, class Configure>
    D& Open(Configure configure);
    template <class D>
    D& Open() {
        return Open<D>([](D&) {});
    }

    // The store balance of an item, and setting it outright.
    [[nodiscard]] int Balance(std::string_view id);
    void SetBalance(std::string_view id, int balance);

    engine::ConsoleCapture console;  // the services' timing lines, and what a test expects
    engine::Canvas* canvas = nullptr;
    // Installed by UseRecorders.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();

private:
    StartConfig _start;
    std::shared_ptr<engine::Window> _window;
    engine::PhaseRegistration _render;
    engine::UIAttachment _ui;
};

template <class D, class Configure>
D& ScreensFixture::Open(Configure configure) {
    D& dialog = Orvane::DialogManagerExtensions::CreateDialog<D>(*Service<Orvane::IDialogManager>());
    configure(dialog);
    engine::Forget(dialog.Show(), "test: show");
    EXPECT_TRUE(RunUntil([&] { return dialog.IsActive(); }, 120)) << "the dialog did not finish showing";
    return dialog;
}

}  // namespace ScreensTests
