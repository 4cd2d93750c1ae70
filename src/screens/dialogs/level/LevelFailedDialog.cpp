/*
 * Runs the dialog shown when a level is lost and builds its widgets in code. The registered
 * builder lays out the window, adds the component and hands it the widgets; Awake resolves the
 * services and fills the labels from the store and _level. Menu and retry hide the dialog with a
 * result, while the ad button starts a coroutine that makes a store purchase once the ad was
 * watched.
 */
#include "screens/dialogs/level/LevelFailedDialog.h"

#include <string>

#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "economy/IStoreManager.h"
#include "economy/StoreManagerExtensions.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "platform/core/Format.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "presentation/audio/Audio.h"
#include "presentation/audio/AudioManagerExtensions.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/dialogs/DialogTemplates.h"
#include "presentation/dialogs/IDialogManager.h"
#include "screens/dialogs/common/GameDialogSteps.h"
#include "screens/dialogs/common/DialogLayout.h"
#include "screens/dialogs/level/GameDialogSupport.h"
#include "screens/hud/HudArt.h"

namespace App {

// Lists the members that ResolveInjection fills in Awake; a service pointer added to the class
// needs an entry here too.
void LevelFailedDialog::DeclareInjections(Orvane::InjectTable<LevelFailedDialog>& table) {
    table.Field(&LevelFailedDialog::_adsManager, "")
        .Field(&LevelFailedDialog::_analyticsManager, "")
        .Field(&LevelFailedDialog::_audioManager, "")
        .Field(&LevelFailedDialog::_dialogManager, "")
        .Field(&LevelFailedDialog::_logManager, "")
        .Field(&LevelFailedDialog::_storeManager, "");
}

// The injection must come first, because the steps after it read the injected pointers. A missing
// store is tolerated: the reward label then keeps the text given by the template.
void LevelFailedDialog::Awake() {
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    GameDialogSteps::SetUp(*this, _dialogLayer.Get(), _analyticsManager, "level_failed_dialog");
    Orvane::AudioManagerExtensions::PlaySound(_audioManager, Audio::LevelFail, 1.0f);
    if (_storeManager) {
        const int gold = Orvane::StoreManagerExtensions::GetGain(*_storeManager, "ad_level_fail", "gold");
        if (engine::UIText* label = _rewardAdText.Get()) label->SetText(engine::Format("{0}", gold));
    }
    // The label is drawn from _level here and in SetLevel, so either may run first; before any
    // SetLevel call it reads "Level 1".
    ShowLevel();
}

void LevelFailedDialog::SetLevel(int level) {
    _level = level;
    ShowLevel();
}

void LevelFailedDialog::ShowLevel() {
    if (engine::UIText* label = _levelText.Get()) label->SetText(engine::Format("Level {0}", _level + 1));
}

// Like the other handlers, returns before reporting or hiding when the dialog is not active. A
// button callback cannot await, so the hide runs as a detached task.
void LevelFailedDialog::OnEndLevelButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "end");
    engine::Forget(Hide(LevelFailedDialogResult::Close), "LevelFailedDialog: end");
}

void LevelFailedDialog::OnRestartButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "restart");
    engine::Forget(Hide(LevelFailedDialogResult::Retry), "LevelFailedDialog: restart");
}

void LevelFailedDialog::OnAdsButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "ads");
    engine::Forget(AdRoutine(), "LevelFailedDialog: free gold");
}

engine::Task<> LevelFailedDialog::AdRoutine() {
    // The dialog can be destroyed while the ad is on screen; self tells the code after the await
    // whether members may still be read.
    const engine::Ref<LevelFailedDialog> self(*this);
    const bool watched = co_await WatchRewardedAd(_adsManager, _dialogManager, NoticeWait::Shown);
    // self is tested first, so a vanished dialog never reads _storeManager. The id is the one
    // Awake passes to GetGain, so the shown amount and the purchase refer to the same store entry.
    if (self && watched && _storeManager) Orvane::StoreManagerExtensions::Purchase(*_storeManager, "ad_level_fail");
}

void LevelFailedDialog::RegisterTemplate() {
    namespace L = DialogLayout;
    using engine::RectDef;
    Orvane::DialogTemplates::Register<LevelFailedDialog>(std::string(TemplatePath), [](engine::GameObject& root) {
        L::Root(root);
        engine::GameObject& layer = L::Window(root, {640.0f, 500.0f}, "LEVEL FAILED");
        engine::Transform& t = layer.GetTransform();
        HudArt::Icon("Broken", t, RectDef::At({0.0f, 120.0f}, {96.0f, 96.0f}), "skull",
                     engine::Color::FromBytes(200, 200, 210))
            .SetRaycastTarget(false);
        engine::UIText& level = L::Text("LevelText", t, RectDef::At({0.0f, 36.0f}, {500.0f, 50.0f}), "Level 1", 36.0f);
        engine::Button& ads = L::Button("FailedAdsButton", t, RectDef::At({0.0f, -50.0f}, {300.0f, 86.0f}),
                                        "button_green", "+0", 34.0f, "ad");
        // The helper returns the button, not its label, so the text is searched for among the
        // children; it is dereferenced at once, so the button must contain one.
        engine::UIText& reward = *ads.GetGameObject().GetComponentInChildren<engine::UIText>(true);
        HudArt::Icon("Coin", ads.GetGameObject().GetTransform(),
                     RectDef{{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-16.0f, 0.0f}, {48.0f, 48.0f}}, "coin",
                     L::GoldColor)
            .SetRaycastTarget(false);
        engine::Button& end = L::Button("EndButton", t, RectDef::At({-140.0f, -160.0f}, {240.0f, 84.0f}), "button_red",
                                        "MENU", 32.0f, "home");
        engine::Button& restart = L::Button("RestartButton", t, RectDef::At({140.0f, -160.0f}, {240.0f, 84.0f}),
                                            "button_blue", "RETRY", 32.0f, "replay");
        // Added after the widgets exist, as SetTemplate takes references to them.
        auto& dialog = root.AddComponent<LevelFailedDialog>();
        dialog.SetTemplate(*layer.GetComponent<engine::RectTransform>(), level, reward);
        L::Bind(ads, dialog, &LevelFailedDialog::OnAdsButtonPressed);
        L::Bind(end, dialog, &LevelFailedDialog::OnEndLevelButtonPressed);
        L::Bind(restart, dialog, &LevelFailedDialog::OnRestartButtonPressed);
    });
}

}  // namespace App
