#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/services/InjectTable.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "presentation/dialogs/Dialog.h"

namespace Orvane {
class IAdsManager;
class IAnalyticsManager;
class IAudioManager;
class IDialogManager;
class ILogManager;
class IStoreManager;
}  // namespace Orvane

namespace App {

enum class LevelFailedDialogResult : std::int32_t { Retry = 0, Close = 1 };

// The end of a failed level: retry, leave ("end"), or free gold for a rewarded ad, which leaves
// the dialog open for the next choice.
class LevelFailedDialog final : public Orvane::Dialog<LevelFailedDialogResult> {
public:
    static constexpr std::string_view TemplatePath = "App/Prefabs/Dialogs/LevelFailedDialog";

    // Set by the template's builder.
    void SetTemplate(engine::RectTransform& layer, engine::UIText& levelText, engine::UIText& rewardAdText) {
        _dialogLayer = layer;
        _levelText = levelText;
        _rewardAdText = rewardAdText;
    }

    [[nodiscard]] int Level() const noexcept { return _level; }
    // Shows "Level {n}" with the 0-based index plus 1.
    void SetLevel(int level);

    void OnEndLevelButtonPressed();
    void OnRestartButtonPressed();
    void OnAdsButtonPressed();

    static void DeclareInjections(Orvane::InjectTable<LevelFailedDialog>& table);
    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    void ShowLevel();
    engine::Task<> AdRoutine();

    engine::Ref<engine::RectTransform> _dialogLayer;
    engine::Ref<engine::UIText> _levelText;
    engine::Ref<engine::UIText> _rewardAdText;
    std::shared_ptr<Orvane::IAdsManager> _adsManager;
    std::shared_ptr<Orvane::IAnalyticsManager> _analyticsManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::IDialogManager> _dialogManager;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    std::shared_ptr<Orvane::IStoreManager> _storeManager;
    int _level = 0;
};

}  // namespace App
