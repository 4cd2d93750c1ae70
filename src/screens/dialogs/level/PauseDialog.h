#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/services/InjectTable.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "presentation/dialogs/Dialog.h"

namespace Orvane {
class IAnalyticsManager;
class IAudioManager;
class IDialogManager;
class ILogManager;
}  // namespace Orvane

namespace App {

enum class PauseDialogResult : std::int32_t { Continue = 0, Restart = 1, GoToMenu = 2 };

// Only Continue goes back to play: after Restart or GoToMenu the level must stay paused through
// the ad, the fade and the load that follow.
[[nodiscard]] constexpr bool ResumesPlay(PauseDialogResult result) { return result == PauseDialogResult::Continue; }

// The level's pause: continue, restart or leave; switches for music and sounds (written to the
// audio settings at once), the help page and the gold shop on top.
class PauseDialog final : public Orvane::Dialog<PauseDialogResult> {
public:
    static constexpr std::string_view TemplatePath = "App/Prefabs/Dialogs/PauseDialog";

    // The address of the maker's help page; a setting (SetHelpUrl), read by the question button.
    static const std::string& URL_HELP();
    static void SetHelpUrl(std::string url);

    // Set by the template's builder.
    void SetTemplate(engine::RectTransform& layer, engine::GameObject& soundOn, engine::GameObject& soundOff,
                     engine::GameObject& musicOn, engine::GameObject& musicOff) {
        _dialogLayer = layer;
        _soundOn = soundOn;
        _soundOff = soundOff;
        _musicOn = musicOn;
        _musicOff = musicOff;
    }

    [[nodiscard]] bool IsMusicEnabled() const noexcept { return _musicEnabled; }
    void SetIsMusicEnabled(bool value);
    [[nodiscard]] bool IsSoundEnabled() const noexcept { return _soundEnabled; }
    void SetIsSoundEnabled(bool value);

    void OnCloseButtonPressed();
    void OnContinueButtonPressed();
    void OnReplayButtonPressed();
    void OnMenuButtonPressed();
    void OnSoundButtonPressed();
    void OnMusicButtonPressed();
    void OnQuestionButtonPressed();
    void OnShopButtonPressed();

    static void DeclareInjections(Orvane::InjectTable<PauseDialog>& table);
    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    engine::Task<> ShopRoutine();

    engine::Ref<engine::RectTransform> _dialogLayer;
    engine::Ref<engine::GameObject> _soundOn;
    engine::Ref<engine::GameObject> _soundOff;
    engine::Ref<engine::GameObject> _musicOn;
    engine::Ref<engine::GameObject> _musicOff;
    std::shared_ptr<Orvane::IAnalyticsManager> _analyticsManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::IDialogManager> _dialogManager;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    bool _musicEnabled = false;
    bool _soundEnabled = false;
};

}  // namespace App
