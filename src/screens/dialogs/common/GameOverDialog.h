#pragma once

#include <cstdint>
#include <memory>

#include "core/services/InjectTable.h"
#include "platform/scene/Ref.h"
#include "presentation/dialogs/Dialog.h"

namespace engine {
class RectTransform;
}

namespace Orvane {
class IAdsManager;
class IAnalyticsManager;
class IAudioManager;
class IDialogManager;
class ILogManager;
class IStoreManager;
}  // namespace Orvane

namespace App {

enum class GameOverDialogResult : std::int32_t { Restart = 0, Return = 1 };

// The end of a run: play again or go back.
class GameOverDialog final : public Orvane::Dialog<GameOverDialogResult> {
public:
    static constexpr const char* TemplatePath = "Prefabs/Dialogs/GameOverDialog";

    // Whether the ad icon is shown: read as active in the hierarchy, so a hidden parent hides it.
    [[nodiscard]] bool EnableIconAds() const;
    void SetEnableIconAds(bool value);

    void OnRestartButtonPressed();  // "restart"
    void OnReturnButtonPressed();   // "return"

    // Template fields, set by the builder.
    void SetLayout(engine::RectTransform& dialogLayer, engine::RectTransform& iconAds);

    static void DeclareInjections(Orvane::InjectTable<GameOverDialog>& table);
    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    engine::Ref<engine::RectTransform> _dialogLayer;
    engine::Ref<engine::RectTransform> _iconAds;
    std::shared_ptr<Orvane::IAdsManager> _adsManager;
    std::shared_ptr<Orvane::IAnalyticsManager> _analyticsManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::IDialogManager> _dialogManager;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    std::shared_ptr<Orvane::IStoreManager> _storeManager;
};

}  // namespace App
