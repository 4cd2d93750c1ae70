#pragma once

// The screens' tests start the game's configured services into the process-wide locator, as the
// splash does, and watch what the screens send through recording analytics and log services.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/config/ConfigAssetDatabase.h"
#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorConfig.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "monetization/IAnalyticsManager.h"
#include "platform/core/Console.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "presentation/canvas/ICanvasManager.h"
#include "screens/splash/ServiceUtils.h"
#include "support/ProcessState.h"

namespace ScreensTests {

inline const std::filesystem::path AssetDir = TANKS_ASSET_DIR;
constexpr float FrameDelta = 1.0f / 60.0f;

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
    void LogEvent(std::string_view name, Orvane::AnalyticsParameters& parameters) override {
        std::string line(name);
        for (const auto& [key, value] : parameters) {
            if (key == "button") line += " button=" + std::get<std::string>(value);
        }
        events.push_back(std::move(line));
    }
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

// Runs frames until task ends (at most limit frames); answers whether it did.
template <class T>
bool RunUntil(const engine::Task<T>& task, int limit = 600) {
    for (int frame = 0; frame < limit && !task.IsCompleted(); ++frame) engine::FrameLoop::RunFrame(FrameDelta);
    return task.IsCompleted();
}

// The first object called name under root, depth first (inactive ones included).
inline engine::GameObject* FindChild(engine::Transform& root, std::string_view name) {
    for (engine::Transform* child : root.Children()) {
        if (child->GetGameObject().Name() == name) return &child->GetGameObject();
        if (engine::GameObject* found = FindChild(*child, name)) return found;
    }
    return nullptr;
}

inline void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::FrameLoop::RunFrame(FrameDelta);
}

// Loads the shipped start-up configuration (the database keeps its assets alive).
struct StartConfig {
    std::shared_ptr<Orvane::ConfigAssetDatabase> database;
    std::shared_ptr<Orvane::ScriptableServiceLocatorConfig> config;

    static StartConfig Load() {
        App::ServiceUtils::RegisterConfigTypes(AssetDir);
        StartConfig start;
        start.database = std::make_shared<Orvane::ConfigAssetDatabase>(AssetDir / "config");
        start.config = start.database->Load<Orvane::ScriptableServiceLocatorConfig>("services");
        return start;
    }
};

// Every configured service started in the process-wide locator, analytics and log replaced by
// recorders, and one 1280 x 720 screen canvas on the canvas stack.
class ScreensTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        StartServices();
    }

    void StartServices() {
        Orvane::ServiceLocator::Instance().Clear();
        start = StartConfig::Load();
        ASSERT_NE(start.config, nullptr);
        auto& locator = Orvane::ServiceLocator::Instance();
        engine::Task<> task = App::ServiceUtils::Initialize(locator, *start.config, AssetDir / "config" / "meta");
        ASSERT_TRUE(RunUntil(task));
        ASSERT_FALSE(task.IsFaulted());
        locator.Provide(Orvane::Type::Of<Orvane::IAnalyticsManager>(),
                        std::shared_ptr<Orvane::IAnalyticsManager>(analytics));
        locator.Provide(Orvane::Type::Of<Orvane::ILogManager>(), std::shared_ptr<Orvane::ILogManager>(log));
        engine::RenderSystem::SetTargetSize({1280, 720});
        engine::GameObject& screen = engine::GameObject::Create("ScreenCanvas");
        canvas = &screen.AddComponent<engine::Canvas>();
        screen.AddComponent<engine::CanvasScaler>();
        Service<Orvane::ICanvasManager>()->PushCanvas(*canvas);
    }

    template <class T>
    static std::shared_ptr<T> Service() {
        return Orvane::ServiceLocatorExtensions::Resolve<T>(Orvane::ServiceLocator::Instance());
    }

    engine::ConsoleCapture quiet;  // the services' timing lines
    StartConfig start;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();
    engine::Canvas* canvas = nullptr;
};

}  // namespace ScreensTests
