#pragma once

#include <memory>
#include <string_view>

#include "core/services/InjectTable.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"
#include "presentation/dialogs/Dialog.h"
#include "presentation/dialogs/DialogResult.h"

namespace Orvane {
class IAdsManager;
class IAnalyticsManager;
class IAudioManager;
class IDialogManager;
class ILogManager;
class IPopUpManager;
class IStoreManager;
}  // namespace Orvane

namespace App {

// A second life after a failed level, against a countdown: a rewarded ad (answers Ads) or gold
// (Buy); the countdown running out answers TimeOut. The countdown runs only while the dialog is
// active and stops while an ad or a purchase is under way; a refused ad or a failed purchase
// gives the full time again once its notice has closed. The level screen counts the offers.
class ReviveDialog final : public Orvane::Dialog<Orvane::DialogResult> {
public:
    static constexpr std::string_view TemplatePath = "App/Prefabs/Dialogs/ReviveDialog";

    // Set by the template's builder.
    void SetTemplate(engine::Image& counterImage, engine::UIText& counterText, engine::UIText& costText) {
        _counterImage = counterImage;
        _counterText = counterText;
        _costText = costText;
    }

    [[nodiscard]] int ReviveCount() const noexcept { return _reviveCount; }
    // Refreshes the price text (the count itself is not shown).
    void SetReviveCount(int value);
    [[nodiscard]] float TimeLimit() const noexcept { return _timeLimit; }
    void SetTimeLimit(float seconds);

    void OnAdsButtonPressed();
    void OnBuyButtonPressed();

    static void DeclareInjections(Orvane::InjectTable<ReviveDialog>& table);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Update() override;

private:
    void RefreshPrice();
    void RefreshCounter();
    engine::Task<> AdRoutine();
    engine::Task<> GoldRoutine();
    // The full time again, after a refused ad or a failed purchase.
    void RestartCountdown();

    engine::Ref<engine::Image> _counterImage;
    engine::Ref<engine::UIText> _counterText;
    engine::Ref<engine::UIText> _costText;
    std::shared_ptr<Orvane::IAdsManager> _adsManager;
    std::shared_ptr<Orvane::IAnalyticsManager> _analyticsManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::IDialogManager> _dialogManager;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    std::shared_ptr<Orvane::IPopUpManager> _popUpManager;  // injected, unused
    std::shared_ptr<Orvane::IStoreManager> _storeManager;
    int _reviveCount = 0;
    float _timeLimit = 0.0f;
    float _elapsed = 0.0f;
    bool _isPaused = false;
};

}  // namespace App
