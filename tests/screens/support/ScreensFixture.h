#pragma once

// The game's services started the way the game starts them, into the process-wide locator that
// the screens inject from, with a headless window, the interface system and one screen canvas
// pushed, so that dialogs can be created, drawn and tapped by object name.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/Json.h"
#include "platform/render/Window.h"
#include "platform/scene/FrameLoop.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/ui/UISystem.h"
#include "support/ProcessState.h"

namespace engine {
class Canvas;
}

namespace PlayScreensTests {

inline const std::filesystem::path AssetDir = TANKS_ASSET_DIR;

class ScreensFixture : public testsupport::ProcessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames of 1/60 s until done() or the frame budget runs out; answers done(). Each frame
    // also lets a millisecond of real time pass, for the stand-ins that answer on real time.
    template <class F>
    bool RunUntil(F done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            engine::FrameLoop::RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void RunFrames(int frames);
    void RunSeconds(float seconds);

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
    std::shared_ptr<T> Service();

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

    engine::Canvas* canvas = nullptr;

private:
    std::shared_ptr<engine::Window> _window;
    engine::PhaseRegistration _render;
    engine::UIAttachment _ui;
};

}  // namespace PlayScreensTests

#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"

#include "presentation/dialogs/DialogManagerExtensions.h"
#include "presentation/dialogs/IDialogManager.h"

template <class T>
std::shared_ptr<T> PlayScreensTests::ScreensFixture::Service() {
    return Orvane::ServiceLocatorExtensions::Resolve<T>(Orvane::ServiceLocator::Instance());
}

template <class D, class Configure>
D& PlayScreensTests::ScreensFixture::Open(Configure configure) {
    D& dialog = Orvane::DialogManagerExtensions::CreateDialog<D>(*Service<Orvane::IDialogManager>());
    configure(dialog);
    engine::Forget(dialog.Show(), "test: show");
    EXPECT_TRUE(RunUntil([&] { return dialog.IsActive(); }, 120)) << "the dialog did not finish showing";
    return dialog;
}
