#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/services/InjectTable.h"
#include "platform/anim/Tween.h"
#include "platform/core/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class UIText;
}

namespace Orvane {
class IAudioManager;
class ISceneManager;
class IServiceLocatorConfig;
}  // namespace Orvane

namespace App {

class ILevelService;

// The first scene: "LOADING" with cycling dots while the engine is set up and every service is
// built and registered, then the menu music and the menu or, on a first run (no level passed
// yet), the first story level.
//
// A start-up that fails stops the dots, shows "Start-up failed: " with the reason, writes it to
// the console as an error and reports it to the failure callback; the splash then stays.
class SplashScene final : public engine::Component {
public:
    static constexpr const char* SceneName = "SplashScene";

    // What the executable gives the splash.
    struct Setup {
        // The service configuration (kept alive by the splash).
        std::shared_ptr<const Orvane::IServiceLocatorConfig> config;
        // Where the designers' hero skin table lies (empty for the built-in one).
        std::filesystem::path metaConfigFolder;
        // Runs after the services exist and before a scene opens: the game's own designer data
        // and templates. May throw; that fails the start-up.
        std::function<void()> prepareGame;
        // Called once with the reason when the start-up fails.
        std::function<void(const std::string& reason)> onFailed;
    };

    // The loading text for tween value n: "LOADING" and n mod 10 dots.
    [[nodiscard]] static std::string LoadingText(int value);

    // Registers the scene SceneName: a full-screen canvas with the title and the loading text,
    // and this component given setup.
    static void Register(Setup setup);

    void SetSetup(Setup setup) { _setup = std::move(setup); }
    void SetLoadingText(engine::UIText& label);

    [[nodiscard]] bool HasFailed() const noexcept { return _failed; }
    // The start-up routine (valid once the component awoke).
    [[nodiscard]] const engine::Task<>& Routine() const noexcept { return _routine; }

    static void DeclareInjections(Orvane::InjectTable<SplashScene>& table);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<> Run();
    void Fail(const std::string& reason);

    Setup _setup;
    engine::Ref<engine::UIText> _loadingText;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::ISceneManager> _sceneManager;
    std::shared_ptr<ILevelService> _levelService;
    engine::Tween _loadingTween;
    engine::Task<> _routine;
    bool _failed = false;
};

}  // namespace App
