#pragma once

#include <cstdint>
#include <memory>

#include "core/services/InjectTable.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"
#include "presentation/dialogs/Dialog.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
}  // namespace engine

namespace Orvane {
class IAnalyticsManager;
class IAudioManager;
class ILogManager;
}  // namespace Orvane

namespace App {

enum class SettingsDialogResult : std::int32_t { Close = 0 };

// Music and sound switches. Each press writes the audio service's saved setting at once (the
// service saves only a change), so nothing is left to save when the dialog closes.
class SettingsDialog final : public Orvane::Dialog<SettingsDialogResult> {
public:
    static constexpr const char* TemplatePath = "Prefabs/Dialogs/SettingsDialog";

    [[nodiscard]] bool IsMusicEnabled() const noexcept { return _musicEnabled; }
    // Stores the value and shows the on or off sprite on the music image.
    void SetIsMusicEnabled(bool value);
    [[nodiscard]] bool IsSoundEnabled() const noexcept { return _soundEnabled; }
    void SetIsSoundEnabled(bool value);

    // Button handlers ("close", "music", "sound"); presses while the dialog is not active are ignored.
    void OnCloseButtonPressed();
    void OnMusicButtonPressed();
    void OnSoundButtonPressed();

    // Template fields, set by the builder.
    struct Layout {
        engine::Ref<engine::RectTransform> dialogLayer;
        engine::Sprite onSprite;
        engine::Sprite offSprite;
        engine::Ref<engine::Image> musicImage;
        engine::Ref<engine::Image> soundImage;
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }
    [[nodiscard]] const Layout& GetLayout() const noexcept { return _layout; }

    static void DeclareInjections(Orvane::InjectTable<SettingsDialog>& table);
    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    Layout _layout;
    std::shared_ptr<Orvane::IAnalyticsManager> _analyticsManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    bool _initialized = false;
    bool _musicEnabled = false;
    bool _soundEnabled = false;
};

}  // namespace App
