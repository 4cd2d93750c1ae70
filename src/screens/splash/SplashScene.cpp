/*
 * Shows the loading screen and runs the whole start-up as one coroutine. Awake starts Run, which
 * animates the dots, has the services built, fills the injected fields and then opens the menu or
 * the first level. The component can be destroyed while Run is suspended, so Run holds a Ref to it
 * and local copies of what it needs later. Exceptions thrown on the way are reduced to one reason
 * string, which goes to Fail, or just to the console when the component is gone.
 */
#include "screens/splash/SplashScene.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "core/device/Platform.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorConfig.h"
#include "gameplay/contracts/ILevelService.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Application.h"
#include "platform/core/Console.h"
#include "platform/input/Input.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIText.h"
#include "presentation/audio/Audio.h"
#include "presentation/audio/AudioManagerExtensions.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/scenes/ISceneManager.h"
#include "screens/splash/ServiceExtensions.h"
#include "screens/splash/ServiceUtils.h"

namespace App {
namespace {

constexpr int LoadingEnd = 1000;
// 1000 steps in 500 seconds average two a second, so one cycle of ten texts takes about five
// seconds. The final value, 1000, shows no dots.
constexpr float LoadingSeconds = 500.0f;
constexpr int TargetFrameRate = 60;

}  // namespace

std::string SplashScene::LoadingText(int value) {
    // The remainder keeps the sign of value in C++, so 10 is added and the remainder taken again:
    // 13 gives 3, and -3 gives -3, then 7. The count stays within 0 to 9, which the cast to an
    // unsigned size relies on.
    const int dots = ((value % 10) + 10) % 10;
    return "LOADING" + std::string(static_cast<std::size_t>(dots), '.');
}

void SplashScene::DeclareInjections(Orvane::InjectTable<SplashScene>& table) {
    table.Field(&SplashScene::_audioManager, "")
        .Field(&SplashScene::_sceneManager, "")
        .Field(&SplashScene::_levelService, "");
}

void SplashScene::SetLoadingText(engine::UIText& label) { _loadingText = label; }

// The task is kept in a member so that Routine() can hand it out.
void SplashScene::Awake() { _routine = Run(); }

void SplashScene::OnDestroy() {
    // Fail may already have killed and cleared the tween, hence the test.
    if (_loadingTween) _loadingTween.Kill(false);
    _loadingTween = {};
}

engine::Task<> SplashScene::Run() {
    const engine::Ref<SplashScene> self(*this);
    std::string failure;
    try {
        // Getter and setter share this counter and own it together, so it stays valid for the
        // tween after Run's frame has ended.
        auto shown = std::make_shared<int>(0);
        _loadingTween = engine::Tweens::Int([shown] { return *shown; },
                                            [self, shown](int value) {
                                                *shown = value;
                                                if (SplashScene* splash = self.Get())
                                                    if (engine::UIText* label = splash->_loadingText.Get())
                                                        label->SetText(LoadingText(value));
                                            },
                                            LoadingEnd, LoadingSeconds);
        _loadingTween.SetLink(GetGameObject());
        if (engine::UIText* label = _loadingText.Get()) label->SetText(LoadingText(0));

        engine::Input::SetMultiTouchEnabled(true);
        engine::Application::SetTargetFrameRate(TargetFrameRate);
        co_await Orvane::Platform::RequestTrackingAuthorization();
        // Thrown inside the try block, so a missing configuration is reported like any other
        // start-up failure.
        if (_setup.config == nullptr) throw std::runtime_error("no service configuration was given");
        // The configuration outlives the awaits even if the scene goes.
        const std::shared_ptr<const Orvane::IServiceLocatorConfig> config = _setup.config;
        // Copied because it is called after the next await, when this component and its _setup may
        // be gone.
        const std::function<void()> prepareGame = _setup.prepareGame;
        co_await ServiceUtils::Initialize(Orvane::ServiceLocator::Instance(), *config, _setup.metaConfigFolder);
        if (prepareGame) prepareGame();
        // prepareGame runs even if the splash has gone meanwhile; everything below uses members,
        // so it must stay behind this check.
        if (!self) co_return;

        Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
        Orvane::AudioManagerExtensions::PlayMusic(_audioManager, Audio::Menu, 1.0f);
        // The injected pointers are tested before use, which turns an absent service into a
        // readable failure reason.
        if (_sceneManager == nullptr) throw std::runtime_error("Cannot find the requested service: ISceneManager");
        if (_levelService == nullptr) throw std::runtime_error("Cannot find the requested service: App.ILevelService");
        // This local pointer keeps the scene manager alive during the load, even if the splash and
        // its member are destroyed before the load completes.
        const std::shared_ptr<Orvane::ISceneManager> scenes = _sceneManager;
        // A MaxLevel of 0 opens story level 0 directly; a value such as 3 opens the menu.
        if (_levelService->MaxLevel() != 0) {
            co_await ServiceExtensions::OpenMenu(*scenes);
        } else {
            co_await ServiceExtensions::OpenLevel(*scenes, 0, ILevelService::GameMode::Story);
        }
        co_return;
    } catch (const std::exception& e) {
        // Copied into a string because the exception may be destroyed when the handler ends, while
        // the reason is used after it.
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    // co_await is not allowed in a handler; the failure is reported here, after it.
    if (SplashScene* splash = self.Get())
        splash->Fail(failure);
    else
        engine::Console::Error("Start-up failed: " + failure);
}

void SplashScene::Fail(const std::string& reason) {
    // Set before the callback at the end, so that onFailed already sees HasFailed() return true.
    _failed = true;
    // The tween has to stop before the message is written, or its next update would replace the
    // message with the loading text.
    if (_loadingTween) _loadingTween.Kill(false);
    _loadingTween = {};
    if (engine::UIText* label = _loadingText.Get()) label->SetText("Start-up failed: " + reason);
    engine::Console::Error("Start-up failed: " + reason);
    if (_setup.onFailed) _setup.onFailed(reason);
}

void SplashScene::Register(Setup setup) {
    // The builder keeps its own Setup and gives each scene it builds a copy, so building the scene
    // again starts from the same data.
    engine::SceneManager::Register(SceneName, [setup = std::move(setup)] {
        using engine::Color;
        using engine::RectDef;
        engine::GameObject& root = engine::GameObject::Create("SplashCanvas");
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasScaler>();
        engine::UIBuilder::Panel("Background", root.GetTransform(), RectDef::Fill(), Color::FromBytes(22, 30, 26));
        engine::UIBuilder::Label("Title", root.GetTransform(), RectDef::At({0.0f, 90.0f}, {900.0f, 160.0f}), "TANKS",
                                 128.0f, Color::FromBytes(240, 210, 110));
        engine::UIText& loading =
            engine::UIBuilder::Label("LoadingText", root.GetTransform(), RectDef::At({0.0f, -120.0f}, {1100.0f, 80.0f}),
                                     LoadingText(0), 40.0f, Color::FromBytes(220, 226, 220));
        auto& splash = root.AddComponent<SplashScene>();
        splash.SetLoadingText(loading);
        splash.SetSetup(setup);
    });
}

}  // namespace App
