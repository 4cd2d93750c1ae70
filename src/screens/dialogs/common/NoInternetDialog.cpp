/*
 * Asks the player, when there is no connection, to retry or to play offline, and hands back the
 * choice as the dialog's result. The builder stored by RegisterTemplate creates the window, binds
 * both buttons and passes the layer to the dialog, which Awake needs for the zoom transition.
 * Retrying closes the dialog only once the device reports a network, while playing offline closes
 * it without asking.
 */
#include "screens/dialogs/common/NoInternetDialog.h"

#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "monetization/IAnalyticsManager.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/dialogs/DialogTemplates.h"
#include "screens/dialogs/common/DialogLayout.h"
#include "screens/dialogs/common/GameDialogSteps.h"

namespace App {

void NoInternetDialog::DeclareInjections(Orvane::InjectTable<NoInternetDialog>& table) {
    table.Field(&NoInternetDialog::_analyticsManager, "")
        .Field(&NoInternetDialog::_logManager, "")
        .Field(&NoInternetDialog::_audioManager, "");
}

void NoInternetDialog::SetDialogLayer(engine::RectTransform& layer) { _dialogLayer = layer; }

void NoInternetDialog::Awake() {
    // Runs the set-up once. A second call would install the zoom transition and the tracking on
    // the same dialog again; the flag is set before the work, so a call made during it returns as
    // well.
    if (_initialized) return;
    _initialized = true;
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    GameDialogSteps::SetUp(*this, _dialogLayer.Get(), _analyticsManager, "no_internet_dialog");
}

// The press is reported before the network is checked, so each retry on an active dialog is
// logged, counted and heard even when it fails. While the device is still unreachable the dialog
// stays open for another try; any other reachability hides it with Return.
void NoInternetDialog::OnRetryButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "retry");
    if (engine::Device::InternetReachability() == engine::NetworkReachability::NotReachable) return;
    engine::Forget(Hide(NoInternetResult::Return));
}

// Needs no network check, as the choice holds with or without a connection.
void NoInternetDialog::OnOfflineButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "play_offline");
    engine::Forget(Hide(NoInternetResult::PlayOffline));
}

void NoInternetDialog::RegisterTemplate() {
    Orvane::DialogTemplates::Register<NoInternetDialog>(TemplatePath, [](engine::GameObject& root) {
        using engine::RectDef;
        DialogLayout::Root(root);
        engine::RectTransform& layer =
            *DialogLayout::Window(root, {620.0f, 360.0f}, "No Connection").GetComponent<engine::RectTransform>();
        // Added ahead of the buttons, which take the dialog as their click target.
        auto& dialog = root.AddComponent<NoInternetDialog>();
        engine::UIBuilder::Label("Content", layer.GetGameObject().GetTransform(),
                                 RectDef::At({0.0f, 50.0f}, {560.0f, 100.0f}), "Check your internet connection.",
                                 30.0f);
        engine::Transform& window = layer.GetGameObject().GetTransform();
        // The buttons are 240 wide, centred at -140 and 140, so they cover -260 to -20 and 20 to
        // 260: a gap of 40 between them and 50 to each side of the 620 wide window. A longer
        // caption needs these numbers changed together.
        DialogLayout::Bind(DialogLayout::Button("RetryButton", window, RectDef::At({-140.0f, -90.0f}, {240.0f, 72.0f}),
                                                "button_green", "Retry", 32.0f),
                           dialog, &NoInternetDialog::OnRetryButtonPressed);
        DialogLayout::Bind(DialogLayout::Button("OfflineButton", window, RectDef::At({140.0f, -90.0f}, {240.0f, 72.0f}),
                                                "button_blue", "Play offline", 32.0f),
                           dialog, &NoInternetDialog::OnOfflineButtonPressed);
        dialog.SetDialogLayer(layer);
    });
}

}  // namespace App
