#pragma once

// The shipped game booted headless with the level screen opened through the scene service, an
// analytics journal in place of the analytics service, and helpers to run frames until something
// holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "core/services/Type.h"
#include "game/GameBoot.h"
#include "gameplay/contracts/ILevelService.h"
#include "gameplay/level/LevelView.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/contracts/AdResult.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "platform/core/Console.h"
#include "platform/core/Format.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "presentation/scenes/ISceneManager.h"
#include "screens/level/LevelScene.h"
#include "screens/menu/MenuScene.h"
#include "screens/support/QuietAds.h"
#include "support/ProcessState.h"

namespace LevelScreenTests {

// Events as "name {key=value, ...}" with the global parameters and "screen" merged in as the
// analytics service merges them; the screen stack and the global parameters as the screen left them.
class AnalyticsJournal final : public Orvane::IAnalyticsManager {
public:
    using IAnalyticsManager::LogEvent;

    engine::Task<> Initialize(float) override { return engine::CompletedTask(); }
    void DisableAnalytics() override {}
    void PushScreen(std::string screenName) override { screens.push_back(std::move(screenName)); }
    bool PopScreen() override {
        if (screens.empty()) return false;
        screens.pop_back();
        return true;
    }
    void PushParameter(std::string key, Orvane::AnalyticsValue value) override { globals.Set(std::move(key), value); }
    bool PopParameter(std::string_view key) override { return globals.Remove(key); }
    void LogEvent(std::string_view name, Orvane::AnalyticsParameters& parameters) override {
        for (const auto& [key, value] : globals) parameters.TryAdd(key, value);
        if (!screens.empty()) parameters.TryAdd("screen", screens.back());
        std::string text = std::string(name) + " {";
        bool first = true;
        for (const auto& [key, value] : parameters) {
            text += (first ? "" : ", ") + key + "=" + Describe(value);
            first = false;
        }
        events.push_back(text + "}");
    }
    void LogAdRevenue(Orvane::AdNetwork, std::string_view, double, std::string_view, Orvane::AdFormat,
                      std::string_view) override {}

    static std::string Describe(const Orvane::AnalyticsValue& value) {
        return std::visit(
            [](const auto& v) -> std::string {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>) {
                    return v;
                } else if constexpr (std::is_same_v<V, bool>) {
                    return v ? "true" : "false";
                } else if constexpr (std::is_floating_point_v<V>) {
                    return "float";  // durations vary with the frames run
                } else {
                    return std::to_string(v);
                }
            },
            value);
    }

    // The events whose text starts with prefix.
    [[nodiscard]] std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& e : events) {
            if (e.rfind(prefix, 0) == 0) found.push_back(e);
        }
        return found;
    }

    std::vector<std::string> screens;
    Orvane::AnalyticsParameters globals;
    std::vector<std::string> events;
};

// The ads service scripted: every full-screen request is written down by format and answered at
// once with the next scripted result (Completed when none is left; rewarded requests take theirs
// from rewarded first), or held until Finish when hold is set.
class ScriptedAds final : public ScreensTests::QuietAds {
public:
    engine::Task<Orvane::AdShowResult> ShowFullScreenAd(Orvane::AdFormat format) override {
        shown.push_back(format);
        if (hold) {
            pending = engine::TaskCompletionSource<Orvane::AdShowResult>();
            return pending.GetTask();
        }
        Orvane::AdResult result = Orvane::AdResult::Completed;
        if (format == Orvane::AdFormat::Rewarded && !rewarded.empty()) {
            result = rewarded.front();
            rewarded.erase(rewarded.begin());
        } else if (!results.empty()) {
            result = results.front();
            results.erase(results.begin());
        }
        return engine::Task<Orvane::AdShowResult>::FromResult({result, ""});
    }

    void Finish(Orvane::AdResult result) { pending.TrySetResult(Orvane::AdShowResult{result, ""}); }
    [[nodiscard]] int Count(Orvane::AdFormat format) const {
        return static_cast<int>(std::count(shown.begin(), shown.end(), format));
    }

    std::vector<Orvane::AdFormat> shown;
    std::vector<Orvane::AdResult> results;
    std::vector<Orvane::AdResult> rewarded;
    bool hold = false;
    engine::TaskCompletionSource<Orvane::AdShowResult> pending;
};

class LevelScreen : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        auto& services = Orvane::ServiceLocator::Instance();
        game = App::GameBoot::Boot(services, TANKS_ASSET_DIR);
        App::MenuScene::Register();  // where the flows leave the level
        services.Provide(Orvane::Type::Of<Orvane::IAnalyticsManager>(),
                         std::static_pointer_cast<Orvane::IAnalyticsManager>(analytics));
        services.Provide(Orvane::Type::Of<Orvane::IAdsManager>(), std::static_pointer_cast<Orvane::IAdsManager>(ads));
        App::LevelScene::SetEventReporter([this](const std::string& line) { lines.push_back(line); });
        levels = Orvane::ServiceLocatorExtensions::Resolve<App::ILevelService>(services);
        scenes = Orvane::ServiceLocatorExtensions::Resolve<Orvane::ISceneManager>(services);
        // The data folder is the program's: every test starts as a first run.
        levels->SetMaxLevel(0);
        levels->SetCurrentLevelId(0);
    }
    void TearDown() override {
        App::LevelScene::SetEventReporter({});
        ProcessTest::TearDown();
    }

    // Opens level through the scene service and runs frames until its new screen has loaded it.
    App::LevelScene& Open(int level) {
        opening = App::LevelScene::Open(scenes, level, App::ILevelService::GameMode::Story);
        EXPECT_TRUE(RunUntilLoaded(Screen())) << "the level screen did not open";
        return *Screen();
    }
    // Runs until a screen other than current (none when null) has loaded its level.
    static bool RunUntilLoaded(App::LevelScene* current, int limit = 240) {
        const bool replacing = current != nullptr;
        const engine::Ref<App::LevelScene> old =
            replacing ? engine::Ref<App::LevelScene>(*current) : engine::Ref<App::LevelScene>();
        return RunUntil(
            [replacing, old] { return (!replacing || !old) && Host() != nullptr && Host()->LevelConfig() != nullptr; },
            limit);
    }
    static App::LevelScene* Screen() { return engine::FindFirstObjectByType<App::LevelScene>(); }
    static App::LevelView* Host() { return Screen() != nullptr ? Screen()->Host() : nullptr; }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    // Runs frames until done() holds, at most limit; answers whether it held.
    static bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine::FrameLoop::RunFrame(1.0f / 60.0f);
        }
        return done();
    }
    // Runs until the intro has played and the level is in play.
    bool RunIntro() {
        return RunUntil([] { return Host() != nullptr && Host()->LevelConfig() && !Host()->IsPaused(); }, 300);
    }
    // Runs until a new screen (another object than before) is in play.
    bool RunUntilNewScreen(App::LevelScene& current, int limit = 900) {
        const engine::Ref<App::LevelScene> old(current);  // empty once replaced
        return RunUntil([old] { return !old && Host() != nullptr && Host()->LevelConfig() && !Host()->IsPaused(); },
                        limit);
    }
    // The shown dialog of type T that takes presses, once there is one; null when none came.
    template <class T>
    static T* WaitForDialog(int limit = 240) {
        RunUntil(
            [] {
                const T* dialog = engine::FindFirstObjectByType<T>();
                return dialog != nullptr && dialog->IsActive();
            },
            limit);
        T* dialog = engine::FindFirstObjectByType<T>();
        return dialog != nullptr && dialog->IsActive() ? dialog : nullptr;
    }
    // Clicks the button named name under owner, as a press on it would, then runs a frame.
    static void Click(engine::Component& owner, const std::string& name) {
        for (auto* transform : owner.GetGameObject().GetComponentsInChildren<engine::Transform>(true)) {
            if (transform->GetGameObject().Name() != name) continue;
            auto* button = transform->GetGameObject().GetComponent<engine::Button>();
            ASSERT_NE(button, nullptr) << name << " is no button";
            button->Click();
            Frames(1);
            return;
        }
        FAIL() << "no object named " << name;
    }
    // The buttons of "track_click" in order.
    [[nodiscard]] std::vector<std::string> Clicks() const {
        std::vector<std::string> buttons;
        for (const auto& e : analytics->Named("track_click {button=")) {
            const auto start = e.find('=') + 1;
            buttons.push_back(e.substr(start, e.find(',') - start));
        }
        return buttons;
    }
    [[nodiscard]] bool HasLineStarting(const std::string& prefix) const {
        for (const auto& line : lines) {
            if (line.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }

    App::BootedGame game;
    std::shared_ptr<AnalyticsJournal> analytics = std::make_shared<AnalyticsJournal>();
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<App::ILevelService> levels;
    std::shared_ptr<Orvane::ISceneManager> scenes;
    engine::Task<> opening;
    std::vector<std::string> lines;
};

}  // namespace LevelScreenTests
