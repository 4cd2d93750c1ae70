/*
 * Shows the end of a run and hands back whether the player wants to restart or return.
 * RegisterTemplate stores a builder under the template path; the builder creates the window, adds
 * the dialog component to the root, binds the buttons and passes the layout to the dialog. Awake
 * then resolves the services and installs the shared dialog behaviour. Each button handler reports
 * its press and hides the dialog with its own result.
 */
#include "screens/dialogs/common/GameOverDialog.h"

#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "economy/IStoreManager.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/dialogs/DialogTemplates.h"
#include "presentation/dialogs/IDialogManager.h"
#include "screens/dialogs/common/DialogLayout.h"
#include "screens/dialogs/common/GameDialogSteps.h"

namespace App {

// Lists the fields that ResolveInjection fills in Awake. A new service field has to be added here
// as well, or it stays empty.
void GameOverDialog::DeclareInjections(Orvane::InjectTable<GameOverDialog>& table) {
    table.Field(&GameOverDialog::_adsManager, "")
        .Field(&GameOverDialog::_analyticsManager, "")
        .Field(&GameOverDialog::_audioManager, "")
        .Field(&GameOverDialog::_dialogManager, "")
        .Field(&GameOverDialog::_logManager, "")
        .Field(&GameOverDialog::_storeManager, "");
}

void GameOverDialog::SetLayout(engine::RectTransform& dialogLayer, engine::RectTransform& iconAds) {
    _dialogLayer = dialogLayer;
    _iconAds = iconAds;
}

// The services come first because SetUp is given _analyticsManager. The layer must have been set
// through SetLayout by now: with a null layer SetUp skips the zoom transition, and it is not
// installed later.
void GameOverDialog::Awake() {
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    GameDialogSteps::SetUp(*this, _dialogLayer.Get(), _analyticsManager, "game_over_dialog");
}

bool GameOverDialog::EnableIconAds() const {
    const engine::RectTransform* icon = _iconAds.Get();
    return icon != nullptr && icon->GetGameObject().ActiveInHierarchy();
}

// Switches only the icon's own active flag, so EnableIconAds can still answer false after a call
// with true when a parent is inactive. Does nothing when the icon is not set or no longer exists.
void GameOverDialog::SetEnableIconAds(bool value) {
    if (engine::RectTransform* icon = _iconAds.Get()) icon->GetGameObject().SetActive(value);
}

// The check comes before Press, so an inactive dialog ignores the press altogether, with no log
// entry, event or sound. Hide carries the result to whoever waits for the dialog and is not
// awaited here.
void GameOverDialog::OnRestartButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "restart");
    engine::Forget(Hide(GameOverDialogResult::Restart));
}

void GameOverDialog::OnReturnButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "return");
    engine::Forget(Hide(GameOverDialogResult::Return));
}

void GameOverDialog::RegisterTemplate() {
    Orvane::DialogTemplates::Register<GameOverDialog>(TemplatePath, [](engine::GameObject& root) {
        using engine::RectDef;
        DialogLayout::Root(root);
        engine::RectTransform& layer =
            *DialogLayout::Window(root, {600.0f, 360.0f}, "Game Over").GetComponent<engine::RectTransform>();
        // The component is added before the buttons because Bind needs the dialog as the target of
        // their clicks.
        auto& dialog = root.AddComponent<GameOverDialog>();
        engine::UIBuilder::Label("Message", layer.GetGameObject().GetTransform(),
                                 RectDef::At({0.0f, 50.0f}, {540.0f, 80.0f}), "Your tank was destroyed.", 32.0f);
        engine::Transform& window = layer.GetGameObject().GetTransform();
        // Kept in a variable because the ad mark below becomes its child and so moves and hides
        // with it. The two buttons, 220 wide and centred at -130 and 130, cover -240 to -20 and 20
        // to 240, which leaves a gap of 40 between them and 60 to each side of the 600 wide
        // window.
        engine::Button& restart = DialogLayout::Button(
            "RestartButton", window, RectDef::At({-130.0f, -90.0f}, {220.0f, 72.0f}), "button_green", "Restart", 32.0f);
        DialogLayout::Bind(restart, dialog, &GameOverDialog::OnRestartButtonPressed);
        DialogLayout::Bind(DialogLayout::Button("ReturnButton", window, RectDef::At({130.0f, -90.0f}, {220.0f, 72.0f}),
                                                "button_blue", "Menu", 32.0f),
                           dialog, &GameOverDialog::OnReturnButtonPressed);
        // The ad mark in the corner of the restart button.
        engine::Image& icon = engine::UIBuilder::Panel("IconAds", restart.GetGameObject().GetTransform(),
                                                       RectDef::At({-14.0f, -14.0f}, {44.0f, 30.0f}, {1.0f, 1.0f}),
                                                       engine::Color::FromBytes(226, 172, 64));
        engine::UIBuilder::Label("Label", icon.GetGameObject().GetTransform(), RectDef::Fill(), "AD", 20.0f,
                                 engine::Color::FromBytes(40, 30, 16));
        // Comes last because the icon's transform exists only now; both references are needed, one
        // for the zoom and one for switching the ad mark.
        dialog.SetLayout(layer, *icon.GetGameObject().GetComponent<engine::RectTransform>());
    });
}

}  // namespace App
