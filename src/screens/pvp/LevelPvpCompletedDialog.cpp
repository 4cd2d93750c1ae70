/*
 * Shows the win rewards and ranking, and pays the rewards into the store when the player leaves.
 * Awake reads the parts that SetParts stored, resolves the managers, fetches both gains and fills
 * texts and rows; the button handlers later pay from those fetched amounts. Declining pays them
 * once and hides, while the ad path pays double only after a completed view. Rival names come
 * through SetPlayerNames, since Awake writes a name into the first row alone.
 */
#include "screens/pvp/LevelPvpCompletedDialog.h"

#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "economy/IStoreManager.h"
#include "economy/StoreManagerExtensions.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "platform/core/Format.h"
#include "platform/ui/UIText.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/dialogs/IDialogManager.h"
#include "screens/dialogs/common/GameDialogSteps.h"
#include "screens/dialogs/level/GameDialogSupport.h"
#include "screens/hud/CharacterView.h"
#include "screens/pvp/PlayerRankItem.h"

namespace App {

void LevelPvpCompletedDialog::DeclareInjections(Orvane::InjectTable<LevelPvpCompletedDialog>& table) {
    table.Field(&LevelPvpCompletedDialog::_adsManager, "")
        .Field(&LevelPvpCompletedDialog::_analyticsManager, "")
        .Field(&LevelPvpCompletedDialog::_audioManager, "")
        .Field(&LevelPvpCompletedDialog::_dialogManager, "")
        .Field(&LevelPvpCompletedDialog::_logManager, "")
        .Field(&LevelPvpCompletedDialog::_storeManager, "");
}

void LevelPvpCompletedDialog::SetParts(Parts parts) {
    _dialogLayer = parts.dialogLayer;
    SetCharacterView(parts.characterView);
    _upgradeText = parts.upgradeText;
    _gemText = parts.gemText;
    _x2UpgradeText = parts.x2UpgradeText;
    _x2GemText = parts.x2GemText;
    _rankItems = std::move(parts.rankItems);
}

void LevelPvpCompletedDialog::Awake() {
    // Has to run first: the next steps use _analyticsManager and dereference _storeManager without
    // a null check.
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    GameDialogSteps::SetUp(*this, _dialogLayer.Get(), _analyticsManager, "level_pvp_completed_dialog");
    using Store = Orvane::StoreManagerExtensions;
    _rewardUpgrade = Store::GetGain(*_storeManager, "levelpvpcompleted_reward", "piece_upgrade");
    _rewardGem = Store::GetGain(*_storeManager, "levelpvpcompleted_reward", "gem");
    // A gain of 3 pieces shows "X3" here and "X6" in the doubled text, the same amounts that
    // EarnReward(1) and EarnReward(2) add.
    if (auto* text = _upgradeText.Get()) text->SetText(engine::Format("X{0}", _rewardUpgrade));
    if (auto* text = _gemText.Get()) text->SetText(engine::Format("X{0}", _rewardGem));
    if (auto* text = _x2UpgradeText.Get()) text->SetText(engine::Format("X{0}", _rewardUpgrade * 2));
    if (auto* text = _x2GemText.Get()) text->SetText(engine::Format("X{0}", _rewardGem * 2));
    // The shorter list sets the bound, so neither the rows nor Cups is read past its end.
    const std::size_t rows = std::min(_rankItems.size(), std::size(Cups));
    for (std::size_t i = 0; i < rows; ++i) {
        auto* row = _rankItems[i].Get();
        if (row == nullptr) continue;
        if (i == 0) {
            row->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
            row->SetName("YOU");
        } else {
            row->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        }
        // Places count from 1: index 2 becomes rank 3 and takes Cups[2], which is 2.
        row->SetRank(static_cast<std::int32_t>(i) + 1);
        row->SetCup(Cups[i]);
    }
}

void LevelPvpCompletedDialog::SetPlayerNames(const std::vector<std::string>& names) {
    // Testing i + 1 < size instead of i < size - 1 keeps an empty row list from wrapping the
    // unsigned size. With four rows, names[0] to names[2] land in rows 1 to 3.
    for (std::size_t i = 0; i < names.size() && i + 1 < _rankItems.size(); ++i) {
        if (auto* row = _rankItems[i + 1].Get()) row->SetName(names[i]);
    }
}

void LevelPvpCompletedDialog::EarnReward(std::int32_t multiplier) {
    _storeManager->AddBalance("piece_upgrade", multiplier * _rewardUpgrade);
    _storeManager->AddBalance("gem", multiplier * _rewardGem);
}

void LevelPvpCompletedDialog::OnNoThanksButtonPressed() {
    // Comes before the payment, so a press on an inactive dialog earns nothing.
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "no_thanks");
    EarnReward(1);
    engine::Forget(Hide(LevelPvpCompletedDialogResult::NoThanks), "LevelPvpCompletedDialog hide");
}

void LevelPvpCompletedDialog::OnAdsButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "ads");
    engine::Forget(WatchAd(), "LevelPvpCompletedDialog ad");
}

engine::Task<> LevelPvpCompletedDialog::WatchAd() {
    // The dialog may be destroyed while the ad runs. This Ref lives in the coroutine frame and is
    // tested after the await, before any member is touched.
    const engine::Ref<LevelPvpCompletedDialog> self(*this);
    const bool watched = co_await WatchRewardedAd(_adsManager, _dialogManager, NoticeWait::Closed);
    if (!watched || !self) co_return;
    self->EarnReward(2);
    co_await self->Hide(LevelPvpCompletedDialogResult::Ads);
}

}  // namespace App
