#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/services/InjectTable.h"
#include "platform/scene/GameObject.h"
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

enum class NotEnoughDialogResult : std::int32_t { Close = 0, GoToShop = 1, WatchAds = 2 };

// Coins (or gems) are short: the player may close, go to the shop (the caller opens it) or take
// the free amount for a rewarded ad.
class NotEnoughDialog final : public Orvane::Dialog<NotEnoughDialogResult> {
public:
    enum class DialogType : std::int32_t { NotEnoughCoin = 0, NotEnoughGem = 1 };

    static constexpr std::string_view TemplatePath = "App/Prefabs/Dialogs/NotEnoughDialog";

    // Set by the template's builder.
    void SetTemplate(engine::RectTransform& layer, engine::GameObject& coinLayer, engine::GameObject& gemLayer,
                     engine::UIText& coinText, engine::UIText& gemText) {
        _dialogLayer = layer;
        _coinLayer = coinLayer;
        _gemLayer = gemLayer;
        _coinText = coinText;
        _gemText = gemText;
    }

    [[nodiscard]] DialogType Type() const noexcept { return _type; }
    // Shows the matching layer; a value outside the enumeration changes neither.
    void SetType(DialogType type);

    void OnCloseButtonPressed();
    void OnShopButtonPressed();
    void OnWatchAdsButtonPressed();

    static void DeclareInjections(Orvane::InjectTable<NotEnoughDialog>& table);
    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    engine::Task<> AdRoutine();

    engine::Ref<engine::RectTransform> _dialogLayer;
    engine::Ref<engine::GameObject> _coinLayer;
    engine::Ref<engine::GameObject> _gemLayer;
    engine::Ref<engine::UIText> _coinText;
    engine::Ref<engine::UIText> _gemText;
    std::shared_ptr<Orvane::IAdsManager> _adsManager;
    std::shared_ptr<Orvane::IAnalyticsManager> _analyticsManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::IDialogManager> _dialogManager;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    std::shared_ptr<Orvane::IStoreManager> _storeManager;
    DialogType _type = DialogType::NotEnoughCoin;
};

}  // namespace App
