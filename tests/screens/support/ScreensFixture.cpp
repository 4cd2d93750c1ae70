/*
 * Brings the game's services and a drawable screen up around each test and takes them down again.
 * ScreensProcessTest only clears state, before and after a test; ScreensFixture builds on it with
 * scripted ads, the start-up configuration, a window, the renderer, the interface system and one
 * pushed canvas, in that order, and releases the window parts in reverse. The remaining helpers
 * act on that running state: Tap feeds the input, the ad script sets how later ads answer, and
 * Events and Clicks read back what reached the analytics SDK.
 */
#include "screens/support/ScreensFixture.h"

#include <cstdlib>
#include <variant>

#include "core/config/ConfigAssetDatabase.h"
#include "core/services/ServiceLocatorConfig.h"
#include "economy/IStoreManager.h"
#include "economy/StoreManagerExtensions.h"
#include "monetization/ads/core/BackgroundManager.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/FirebaseAnalytics.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIBuilder.h"
#include "presentation/canvas/ICanvasManager.h"
#include "screens/splash/ServiceUtils.h"

namespace ScreensTests {
namespace {

// The records the game's services save; each test starts as a fresh install.
constexpr const char* SavedKeys[] = {"audio",         "inventory_manager_data", "level_data",     "level_manager_data",
                                     "platform_data", "shop_booster",           "skin_bomb_data", "skin_data",
                                     "store_manager", "tutorial_manager"};

// What outlives a test in this program beside what the process reset covers: the services
// registered in the locator (an ads manager whose cap remembers a later clock, an analytics
// service already started), a background lock left raised by an ad that never closed, and the
// player's saved records.
void ResetScreensState() {
    Orvane::ServiceLocator::Instance().Clear();
    // Locks can stack, so Unlock is repeated until none is left.
    auto& background = Orvane::BackgroundManager::Instance();
    while (background.IsLocked()) background.Unlock();
    // A service that saves under a new key needs that key in SavedKeys, or its record leaks into
    // the next test.
    for (const char* key : SavedKeys) engine::PreferenceStore::Default().DeleteKey(key);
}

// Joins the parameters as name=value with single spaces. A level parameter with int64 3 and a mode
// parameter with string easy give "level=3 mode=easy". Strings are added raw, without JSON quotes,
// and a parameter with none of the four kinds ends after its equals sign.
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

// Each child is compared before its own subtree, and that subtree is searched before the next
// sibling. The name of root itself is not compared; the result is null when nothing matches.
engine::GameObject* FindChild(engine::Transform& root, std::string_view name) {
    for (engine::Transform* child : root.Children()) {
        if (child->GetGameObject().Name() == name) return &child->GetGameObject();
        if (engine::GameObject* found = FindChild(*child, name)) return found;
    }
    return nullptr;
}

StartConfig StartConfig::Load() {
    // The types are registered first, since the load below asks for an asset of one of them.
    App::ServiceUtils::RegisterConfigTypes(AssetDir);
    StartConfig start;
    start.database = std::make_shared<Orvane::ConfigAssetDatabase>(AssetDir / "config");
    start.config = start.database->Load<Orvane::ScriptableServiceLocatorConfig>("services");
    return start;
}

// An event track_click with button play is kept as "track_click button=play"; other parameters are
// dropped. The button has to hold a string, as std::get throws on another type.
void RecordingAnalytics::LogEvent(std::string_view name, Orvane::AnalyticsParameters& parameters) {
    std::string line(name);
    for (const auto& [key, value] : parameters) {
        if (key == "button") line += " button=" + std::get<std::string>(value);
    }
    events.push_back(std::move(line));
}

void ScreensProcessTest::SetUp() {
    // The process reset comes first and the screens' own state after it; TearDown goes the other
    // way round.
    ProcessTest::SetUp();
    ResetScreensState();
}

void ScreensProcessTest::TearDown() {
    ResetScreensState();
    ProcessTest::TearDown();
}

void ScreensFixture::SetUp() {
    ScreensProcessTest::SetUp();
    // Ads load and answer at once, and a shown ad closes by itself.
    engine::MaxSdk::SetAutoClose(true);
    // Scripted before the services start, so that the first ads they load already follow the
    // script.
    for (auto kind : {engine::MaxAdKind::Interstitial, engine::MaxAdKind::Rewarded, engine::MaxAdKind::AppOpen}) {
        engine::MaxSdk::AdScript script;
        script.loadDelayMilliseconds = 0;
        script.placeholderSeconds = 0.0f;
        engine::MaxSdk::SetAdScript(kind, script);
    }

    _start = StartConfig::Load();
    ASSERT_NE(_start.config, nullptr) << "no start-up configuration";
    engine::Task<> start =
        App::ServiceUtils::Initialize(Orvane::ServiceLocator::Instance(), *_start.config, AssetDir / "config" / "meta");
    // 1800 frames are 30 seconds of game time. A fatal failure here leaves SetUp early; GoogleTest
    // then skips the test body but still runs TearDown, which finds the window parts empty.
    ASSERT_TRUE(RunUntil(start, 1800)) << "the start-up did not finish";
    // Result rethrows the exception the start ended with, which is how its message gets into the
    // test failure.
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
    // Setting the variable to any value, even an empty one, opens a visible window.
    def.headless = std::getenv("TANKS_UI_WINDOW") == nullptr;
    _window = engine::Window::Create(def);
    // Screenshot depends on captured frames.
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
    // Reverse order of SetUp: the interface and the renderer let go before the window they draw to
    // is released, and the services are cleared last.
    _ui.Reset();
    _render.Reset();
    _window.reset();
    ScreensProcessTest::TearDown();
}

void ScreensFixture::UseRecorders() {
    auto& locator = Orvane::ServiceLocator::Instance();
    // Provided under the interface types, the keys that the screens resolve by. The fixture shares
    // ownership, so tests read the same recorders. Events sent to this recorder do not go on to
    // the SDK, so Events and Clicks no longer see them.
    locator.Provide(Orvane::Type::Of<Orvane::IAnalyticsManager>(),
                    std::shared_ptr<Orvane::IAnalyticsManager>(analytics));
    locator.Provide(Orvane::Type::Of<Orvane::ILogManager>(), std::shared_ptr<Orvane::ILogManager>(log));
}

void ScreensFixture::Tap(std::string_view objectName) {
    const auto center = engine::UISystem::FindObjectCenter(objectName);
    // The assertion leaves only Tap; the calling test goes on with its next statement.
    ASSERT_TRUE(center.has_value()) << "no active object named " << objectName;
    // Press and release are both queued at the same point before the one frame that follows.
    engine::Input::InjectPointer({-1, engine::PointerPhase::Down, *center});
    engine::Input::InjectPointer({-1, engine::PointerPhase::Up, *center});
    RunFrames(1);
}

bool ScreensFixture::IsShown(std::string_view objectName) {
    return engine::UISystem::FindObjectCenter(objectName).has_value();
}

// Replaces the whole rewarded script, so the zero delays are set again. Refused shows the ad but
// grants no reward. Failed never shows it, so its reward flag, still true, is of no consequence.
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
    // An event logged without parameters has neither key and gives an empty list.
    if (call.contains("parameters")) return call["parameters"];
    engine::Json list = engine::Json::array();
    if (call.contains("parameter")) list.push_back(call["parameter"]);
    return list;
}

// One entry per delivered event, so an event without parameters still counts, as an empty string.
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
    // A failed save is reported with its reason, yet the path is still returned.
    EXPECT_TRUE(_window->SaveScreenshot(path, &error)) << error;
    return path;
}

}  // namespace ScreensTests
