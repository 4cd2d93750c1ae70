#include "screens/support/ScreensFixture.h"

#include <cstdlib>
#include <stdexcept>

#include "core/config/ConfigAssetDatabase.h"
#include "core/services/ServiceLocatorConfig.h"
#include "economy/IStoreManager.h"
#include "economy/StoreManagerExtensions.h"
#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/FirebaseAnalytics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIBuilder.h"
#include "presentation/canvas/ICanvasManager.h"
#include "screens/splash/ServiceUtils.h"

namespace PlayScreensTests {
namespace {

engine::Task<> Start(Orvane::IServiceLocator& locator) {
    auto database = std::make_shared<Orvane::ConfigAssetDatabase>(AssetDir / "config");
    auto config = database->Load<Orvane::ScriptableServiceLocatorConfig>("services");
    if (config == nullptr) throw std::runtime_error("no start-up configuration");
    co_await App::ServiceUtils::Initialize(locator, *config, AssetDir / "config" / "meta");
}

std::string Describe(const engine::Json& parameters) {
    std::string text;
    for (const auto& parameter : parameters) {
        if (!text.empty()) text += ' ';
        text += parameter["name"].get<std::string>() + "=";
        for (const char* kind : {"string", "double", "int64", "int32"}) {
            if (!parameter.contains(kind)) continue;
            const auto& value = parameter[kind];
            text += value.is_string() ? value.get<std::string>() : engine::DumpJson(value);
        }
    }
    return text;
}

}  // namespace

void ScreensFixture::SetUp() {
    ProcessTest::SetUp();
    // Ads load and answer at once, and a shown ad closes by itself.
    engine::MaxSdk::SetAutoClose(true);
    for (auto kind : {engine::MaxAdKind::Interstitial, engine::MaxAdKind::Rewarded, engine::MaxAdKind::AppOpen}) {
        engine::MaxSdk::AdScript script;
        script.loadDelayMilliseconds = 0;
        script.placeholderSeconds = 0.0f;
        engine::MaxSdk::SetAdScript(kind, script);
    }

    App::ServiceUtils::RegisterConfigTypes(AssetDir);

    engine::Task<> start = Start(Orvane::ServiceLocator::Instance());
    ASSERT_TRUE(RunUntil([&] { return start.IsCompleted(); }, 1800)) << "the start-up did not finish";
    if (start.IsFaulted()) {
        try {
            start.Result();
        } catch (const std::exception& e) {
            FAIL() << "start-up failed: " << e.what();
        }
    }

    engine::Fonts::SetDefaultPath(engine::Fonts::FindDefault(AssetDir));
    ASSERT_TRUE(engine::InitRenderLibraries());
    engine::WindowDef def;
    def.headless = std::getenv("TANKS_UI_WINDOW") == nullptr;
    _window = engine::Window::Create(def);
    _window->SetCaptureFrames(true);
    _render = engine::RenderSystem::Attach(*_window);
    _ui = engine::UISystem::Attach();

    engine::GameObject& screen = engine::GameObject::Create("ScreenCanvas");
    canvas = &screen.AddComponent<engine::Canvas>();
    screen.AddComponent<engine::CanvasScaler>();
    engine::UIBuilder::Panel("Background", screen.GetTransform(), engine::RectDef::Fill(),
                             engine::Color::FromBytes(34, 58, 46));
    Service<Orvane::ICanvasManager>()->PushCanvas(*canvas);
    RunFrames(2);
}

void ScreensFixture::TearDown() {
    _ui.Reset();
    _render.Reset();
    _window.reset();
    ProcessTest::TearDown();
}

void ScreensFixture::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::FrameLoop::RunFrame(1.0f / 60.0f);
}

void ScreensFixture::RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

void ScreensFixture::Tap(std::string_view objectName) {
    const auto center = engine::UISystem::FindObjectCenter(objectName);
    ASSERT_TRUE(center.has_value()) << "no active object named " << objectName;
    engine::Input::InjectPointer({-1, engine::PointerPhase::Down, *center});
    engine::Input::InjectPointer({-1, engine::PointerPhase::Up, *center});
    RunFrames(1);
}

bool ScreensFixture::IsShown(std::string_view objectName) {
    return engine::UISystem::FindObjectCenter(objectName).has_value();
}

void ScreensFixture::ScriptRewardedAd(AdOutcome outcome) {
    engine::MaxSdk::AdScript script;
    script.loadDelayMilliseconds = 0;
    script.placeholderSeconds = 0.0f;
    script.grantsReward = outcome != AdOutcome::Refused;
    script.show =
        outcome == AdOutcome::Failed ? engine::MaxSdk::ShowAnswer::DisplayFailure : engine::MaxSdk::ShowAnswer::Show;
    engine::MaxSdk::SetAdScript(engine::MaxAdKind::Rewarded, script);
}

// The parameters of a logged event: a list, or the single one the SDK takes on its own.
static engine::Json ParametersOf(const engine::Json& call) {
    if (call.contains("parameters")) return call["parameters"];
    engine::Json list = engine::Json::array();
    if (call.contains("parameter")) list.push_back(call["parameter"]);
    return list;
}

std::vector<std::string> ScreensFixture::Events(std::string_view name) {
    std::vector<std::string> events;
    for (const auto& call : engine::FirebaseAnalytics::Calls()) {
        if (call.value("call", "") != "LogEvent" || call.value("name", "") != name) continue;
        events.push_back(Describe(ParametersOf(call)));
    }
    return events;
}

std::vector<std::string> ScreensFixture::Clicks() {
    std::vector<std::string> buttons;
    for (const auto& call : engine::FirebaseAnalytics::Calls()) {
        if (call.value("call", "") != "LogEvent" || call.value("name", "") != "track_click") continue;
        for (const auto& parameter : ParametersOf(call))
            if (parameter.value("name", "") == "button") buttons.push_back(parameter.value("string", ""));
    }
    return buttons;
}

int ScreensFixture::Balance(std::string_view id) { return Service<Orvane::IStoreManager>()->GetBalance(id); }

void ScreensFixture::SetBalance(std::string_view id, int balance) {
    Orvane::StoreManagerExtensions::SetBalance(*Service<Orvane::IStoreManager>(), id, balance);
}

std::filesystem::path ScreensFixture::Screenshot(const std::string& name) {
    const auto path = std::filesystem::current_path() / (name + ".png");
    std::string error;
    EXPECT_TRUE(_window->SaveScreenshot(path, &error)) << error;
    return path;
}

}  // namespace PlayScreensTests
