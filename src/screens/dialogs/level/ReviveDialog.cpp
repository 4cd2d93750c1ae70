/*
 * Offers a revive for an ad or for gold while a countdown runs. Update adds the frame time to
 * _elapsed, redraws the counter and hides the dialog with TimeOut when the limit is used up. Both
 * buttons start a coroutine that first sets _isPaused, so the clock stands still meanwhile; on
 * success it hides the dialog with Ads or Buy, otherwise it starts the countdown over.
 */
#include "screens/dialogs/level/ReviveDialog.h"

#include <cmath>
#include <exception>
#include <string>

#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "economy/IStoreManager.h"
#include "economy/StoreManagerExtensions.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "platform/core/Console.h"
#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/canvas/IPopUpManager.h"
#include "presentation/dialogs/DialogHelper.h"
#include "presentation/dialogs/DialogTemplates.h"
#include "presentation/dialogs/IDialogManager.h"
#include "screens/dialogs/common/GameDialogSteps.h"
#include "screens/dialogs/common/DialogLayout.h"
#include "screens/dialogs/level/GameDialogSupport.h"
#include "screens/hud/HudArt.h"

namespace App {

void ReviveDialog::DeclareInjections(Orvane::InjectTable<ReviveDialog>& table) {
    table.Field(&ReviveDialog::_adsManager, "")
        .Field(&ReviveDialog::_analyticsManager, "")
        .Field(&ReviveDialog::_audioManager, "")
        .Field(&ReviveDialog::_dialogManager, "")
        .Field(&ReviveDialog::_logManager, "")
        .Field(&ReviveDialog::_popUpManager, "")
        .Field(&ReviveDialog::_storeManager, "");
}

void ReviveDialog::Awake() {
    // No transition or screen name in code: the template's companion gives the zoom.
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    RefreshPrice();
    RefreshCounter();
}

void ReviveDialog::SetReviveCount(int value) {
    _reviveCount = value;
    RefreshPrice();
}

// _elapsed is kept, so a new limit counts from the start of the countdown: 10 set after 3 seconds
// leaves 7.
void ReviveDialog::SetTimeLimit(float seconds) {
    _timeLimit = seconds;
    RefreshCounter();
}

// Leaves the template's "0" in place when there is no store.
void ReviveDialog::RefreshPrice() {
    if (!_storeManager) return;
    const int cost = Orvane::StoreManagerExtensions::GetCost(*_storeManager, "gold_revive", "gold");
    if (engine::UIText* label = _costText.Get()) label->SetText(engine::Format("{0}", cost));
}

// With a limit of 5 and 1.2 elapsed, 3.8 is left: the bar fills to 0.76 and the label, rounded up,
// reads 4. Rounding up keeps the label above 0 until the time is really over.
void ReviveDialog::RefreshCounter() {
    const float left = _timeLimit - _elapsed;
    // A limit of 0 (before the caller sets one) shows an empty ring rather than dividing by 0.
    if (engine::Image* image = _counterImage.Get()) image->SetFillAmount(_timeLimit > 0.0f ? left / _timeLimit : 0.0f);
    if (engine::UIText* label = _counterText.Get())
        label->SetText(engine::Format("{0}", static_cast<int>(std::ceil(left))));
}

void ReviveDialog::Update() {
    // _isPaused is what keeps the time-out from firing while an ad, a purchase or a notice is in
    // progress.
    if (!IsActive() || _isPaused) return;
    _elapsed += engine::Time::DeltaTime();
    // Redrawn before the time-out test, so the final count is shown: overshooting by 0.02 gives a
    // ceiling of 0, not a negative number.
    RefreshCounter();
    if (_timeLimit - _elapsed <= 0.0f) engine::Forget(Hide(Orvane::DialogResult::TimeOut), "ReviveDialog: time out");
}

void ReviveDialog::OnAdsButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "ads");
    engine::Forget(AdRoutine(), "ReviveDialog: revive by ad");
}

void ReviveDialog::OnBuyButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "buy");
    engine::Forget(GoldRoutine(), "ReviveDialog: revive by gold");
}

// Gives the full limit again instead of resuming where it stopped. The label catches up in the
// next active Update.
void ReviveDialog::RestartCountdown() {
    _elapsed = 0.0f;
    _isPaused = false;
}

engine::Task<> ReviveDialog::AdRoutine() {
    const engine::Ref<ReviveDialog> self(*this);
    // Set before the await, as frames can go on running while the ad is shown.
    _isPaused = true;
    // Starts as false so that a caught exception is handled like an ad that was not watched.
    bool watched = false;
    try {
        watched = co_await WatchRewardedAd(_adsManager, _dialogManager, NoticeWait::Closed);
    } catch (const std::exception& e) {
        // Whatever broke, the player keeps a way out: the countdown runs again.
        engine::Console::Error(std::string("ReviveDialog: the rewarded ad failed: ") + e.what());
    }
    // No member may be touched before this test, since the dialog may be gone once the await
    // returns.
    if (!self) co_return;
    if (!watched) {
        RestartCountdown();
        co_return;
    }
    if (_storeManager) Orvane::StoreManagerExtensions::Purchase(*_storeManager, "ad_revive");
    // _isPaused stays true on this path, so the countdown cannot time out while the dialog is
    // hiding.
    engine::Forget(Hide(Orvane::DialogResult::Ads), "ReviveDialog: hiding after the ad");
}

engine::Task<> ReviveDialog::GoldRoutine() {
    const engine::Ref<ReviveDialog> self(*this);
    _isPaused = true;
    // A missing store and a refused purchase take the same path: the notice, then a new countdown.
    if (_storeManager && Orvane::StoreManagerExtensions::Purchase(*_storeManager, "gold_revive")) {
        co_await Hide(Orvane::DialogResult::Buy);
        co_return;
    }
    try {
        co_await ShowNotice(_dialogManager, "Not enough coin", NoticeWait::Closed);
    } catch (const std::exception& e) {
        engine::Console::Error(std::string("ReviveDialog: the notice failed: ") + e.what());
    }
    // Placed after the try block so that it runs whether the notice closed normally or ended in a
    // caught exception.
    if (self) RestartCountdown();
}

void ReviveDialog::RegisterTemplate() {
    namespace L = DialogLayout;
    using engine::RectDef;
    Orvane::DialogTemplates::Register<ReviveDialog>(std::string(TemplatePath), [](engine::GameObject& root) {
        L::Root(root);
        engine::GameObject& layer = L::Window(root, {640.0f, 470.0f}, "REVIVE?");
        engine::Transform& t = layer.GetTransform();
        L::Text("Hint", t, RectDef::At({0.0f, 118.0f}, {560.0f, 50.0f}), "Keep playing from here", 30.0f);
        HudArt::Icon("Clock", t, RectDef::At({-150.0f, 40.0f}, {72.0f, 72.0f}), "clock",
                     engine::Color::FromBytes(230, 230, 240));
        engine::UIText& counterText =
            L::Text("CounterText", t, RectDef::At({40.0f, 40.0f}, {160.0f, 90.0f}), "5", 80.0f, L::GoldColor);
        engine::UIBuilder::Panel("CounterTrack", t, RectDef::At({0.0f, -30.0f}, {480.0f, 22.0f}),
                                 engine::Color::FromBytes(24, 28, 36));
        // The fill measures 476 by 16 against the track's 480 by 22, which leaves a border of 2 at
        // the sides and 3 above and below.
        engine::Image& counterImage = engine::UIBuilder::Panel(
            "CounterFill", t, RectDef::At({0.0f, -30.0f}, {476.0f, 16.0f}), engine::Color::FromBytes(255, 196, 64));
        counterImage.SetRaycastTarget(false);
        engine::Button& ads = L::Button("ReviveAdsButton", t, RectDef::At({-130.0f, -140.0f}, {240.0f, 90.0f}),
                                        "button_green", "FREE", 34.0f, "ad");
        engine::Button& buy = L::Button("ReviveBuyButton", t, RectDef::At({130.0f, -140.0f}, {240.0f, 90.0f}),
                                        "button_gold", "0", 34.0f, "coin");
        auto& dialog = root.AddComponent<ReviveDialog>();
        // The price label is looked up inside the buy button and dereferenced, so that button must
        // contain a text.
        dialog.SetTemplate(counterImage, counterText,
                           *buy.GetGameObject().GetComponentInChildren<engine::UIText>(true));
        L::Bind(ads, dialog, &ReviveDialog::OnAdsButtonPressed);
        L::Bind(buy, dialog, &ReviveDialog::OnBuyButtonPressed);
        // The zoom comes from the companion, as the dialog installs none itself.
        auto zoom = std::make_shared<Orvane::DialogHelper::DialogModule>();
        zoom->layer = *layer.GetComponent<engine::RectTransform>();
        auto& helper = root.AddComponent<Orvane::DialogHelper>();
        helper.SetDialogName("revive_dialog");
        helper.SetModules({zoom});
    });
}

}  // namespace App
