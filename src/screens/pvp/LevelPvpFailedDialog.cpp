/*
 * Shows how far the cup balance has come towards the price of the "cup_exchange" entry and offers
 * gold for an ad. Awake resolves the managers, then reads the store and fills the parts given by
 * SetParts, so texts and bar show the state at that moment. Close and retry both hide the dialog,
 * each with its own result for the caller. The ad handler leaves it open and lets WatchAd make a
 * store purchase.
 */
#include "screens/pvp/LevelPvpFailedDialog.h"

#include <algorithm>

#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "economy/IStoreManager.h"
#include "economy/StoreManagerExtensions.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "platform/core/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/dialogs/IDialogManager.h"
#include "screens/dialogs/common/GameDialogSteps.h"
#include "screens/dialogs/level/GameDialogSupport.h"
#include "screens/hud/CharacterView.h"

namespace App {

void LevelPvpFailedDialog::DeclareInjections(Orvane::InjectTable<LevelPvpFailedDialog>& table) {
    table.Field(&LevelPvpFailedDialog::_adsManager, "")
        .Field(&LevelPvpFailedDialog::_analyticsManager, "")
        .Field(&LevelPvpFailedDialog::_audioManager, "")
        .Field(&LevelPvpFailedDialog::_dialogManager, "")
        .Field(&LevelPvpFailedDialog::_logManager, "")
        .Field(&LevelPvpFailedDialog::_storeManager, "");
}

void LevelPvpFailedDialog::SetParts(const Parts& parts) {
    _dialogLayer = parts.dialogLayer;
    SetCharacterView(parts.characterView);
    _cupProgressText = parts.cupProgressText;
    _rewardText = parts.rewardText;
    _progress = parts.progress;
}

void LevelPvpFailedDialog::Awake() {
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    GameDialogSteps::SetUp(*this, _dialogLayer.Get(), _analyticsManager, "level_pvp_failed_dialog");
    using Store = Orvane::StoreManagerExtensions;
    const std::int32_t cups = _storeManager->GetBalance("cup");
    // With 30 cups and a goal of 40 the text reads "30/40" and the bar fills to 0.75. With 50 cups
    // the text reads "50/40", while the clamp holds the bar at 1.
    const std::int32_t goal = Store::GetCost(*_storeManager, "cup_exchange", "cup");
    if (auto* text = _cupProgressText.Get()) text->SetText(engine::Format("{0}/{1}", cups, goal));
    // Without a goal there is nothing to measure: the bar stays empty rather than dividing by it.
    const float fill = goal > 0 ? std::clamp(static_cast<float>(cups) / static_cast<float>(goal), 0.0f, 1.0f) : 0.0f;
    if (auto* bar = _progress.Get()) bar->SetFillAmount(fill);
    // The gain shown belongs to the same store entry that WatchAd purchases; both places must keep
    // the same id, or the text would promise a different amount.
    if (auto* text = _rewardText.Get()) {
        text->SetText(engine::Format("+{0}", Store::GetGain(*_storeManager, "ad_gold_level_fail_pvp", "gold")));
    }
}

void LevelPvpFailedDialog::OnCloseButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "close");
    engine::Forget(Hide(LevelPvpFailedDialogResult::Close), "LevelPvpFailedDialog hide");
}

void LevelPvpFailedDialog::OnRetryButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "retry");
    engine::Forget(Hide(LevelPvpFailedDialogResult::Retry), "LevelPvpFailedDialog hide");
}

void LevelPvpFailedDialog::OnAdsButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "ads");
    engine::Forget(WatchAd(), "LevelPvpFailedDialog ad");
}

engine::Task<> LevelPvpFailedDialog::WatchAd() {
    const engine::Ref<LevelPvpFailedDialog> self(*this);
    // A shared_ptr copy in the coroutine frame keeps the store alive across the await, independent
    // of the dialog's own member.
    auto store = _storeManager;
    const bool watched = co_await WatchRewardedAd(_adsManager, _dialogManager, NoticeWait::Closed);
    // An ad not watched to the end, or a dialog destroyed meanwhile, ends here without a purchase.
    if (!watched || !self) co_return;
    (void)Orvane::StoreManagerExtensions::Purchase(*store, "ad_gold_level_fail_pvp");
}

}  // namespace App
