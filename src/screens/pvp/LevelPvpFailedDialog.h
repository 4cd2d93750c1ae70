#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "core/services/InjectTable.h"
#include "platform/scene/Ref.h"
#include "screens/pvp/PvpResultDialog.h"

namespace engine {
class Image;
class RectTransform;
class UIText;
}  // namespace engine

namespace Orvane {
class IAdsManager;
class IAnalyticsManager;
class IAudioManager;
class IDialogManager;
class ILogManager;
class IStoreManager;
}  // namespace Orvane

namespace App {

class CharacterView;

enum class LevelPvpFailedDialogResult : std::int32_t { Close = 0, Retry = 1 };

// The loss dialog of a match: the player's cups towards the exchange goal and free gold for a
// watched rewarded ad.
class LevelPvpFailedDialog final : public PvpResultDialog<LevelPvpFailedDialogResult> {
public:
    static constexpr const char* TemplatePath = "Prefabs/Dialogs/LevelPvpFailedDialog";

    static void DeclareInjections(Orvane::InjectTable<LevelPvpFailedDialog>& table);

    struct Parts {
        engine::RectTransform* dialogLayer = nullptr;
        CharacterView* characterView = nullptr;
        engine::UIText* cupProgressText = nullptr;
        engine::UIText* rewardText = nullptr;
        engine::Image* progress = nullptr;
    };
    // Set by the template's builder.
    void SetParts(const Parts& parts);

    // Bound to the template's buttons "close", "retry", the upgrade button and "ads".
    void OnCloseButtonPressed();
    void OnRetryButtonPressed();
    void OnUpgradeButtonPressed() {}
    void OnAdsButtonPressed();

    // The preview's skeleton comes from the asset folder; without one it draws nothing.
    static void RegisterTemplate(const std::filesystem::path& assetFolder = {});

protected:
    void Awake() override;

private:
    engine::Task<> WatchAd();

    engine::Ref<engine::RectTransform> _dialogLayer;
    engine::Ref<engine::UIText> _cupProgressText;
    engine::Ref<engine::UIText> _rewardText;
    engine::Ref<engine::Image> _progress;
    std::shared_ptr<Orvane::IAdsManager> _adsManager;
    std::shared_ptr<Orvane::IAnalyticsManager> _analyticsManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::IDialogManager> _dialogManager;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    std::shared_ptr<Orvane::IStoreManager> _storeManager;
};

}  // namespace App
