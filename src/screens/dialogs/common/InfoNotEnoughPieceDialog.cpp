/*
 * Tells the player that upgrade pieces are missing and where to collect them. The builder stored
 * by RegisterTemplate creates the window, adds the dialog to the root, binds its buttons and hands
 * over the layer. Awake resolves the services and then installs the zoom transition and the
 * tracking. The close handler reports the press and hides the dialog without a result.
 */
#include "screens/dialogs/common/InfoNotEnoughPieceDialog.h"

#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "monetization/IAnalyticsManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/dialogs/DialogTemplates.h"
#include "presentation/dialogs/IDialogManager.h"
#include "presentation/scenes/ISceneManager.h"
#include "screens/dialogs/common/DialogLayout.h"
#include "screens/dialogs/common/GameDialogSteps.h"

namespace App {

// The pointers to members tell the injection which fields to fill; Awake triggers it, so the
// services are empty before then.
void InfoNotEnoughPieceDialog::DeclareInjections(Orvane::InjectTable<InfoNotEnoughPieceDialog>& table) {
    table.Field(&InfoNotEnoughPieceDialog::_analyticsManager, "")
        .Field(&InfoNotEnoughPieceDialog::_audioManager, "")
        .Field(&InfoNotEnoughPieceDialog::_dialogManager, "")
        .Field(&InfoNotEnoughPieceDialog::_logManager, "")
        .Field(&InfoNotEnoughPieceDialog::_sceneLoader, "");
}

void InfoNotEnoughPieceDialog::SetDialogLayer(engine::RectTransform& layer) { _dialogLayer = layer; }

// Uses the layer that SetDialogLayer stored, so the builder has to set it before this runs;
// otherwise the dialog gets no zoom transition. Tracking does not depend on the layer.
void InfoNotEnoughPieceDialog::Awake() {
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    GameDialogSteps::SetUp(*this, _dialogLayer.Get(), _analyticsManager, "info_not_enough_piece_dialog");
}

// An inactive dialog leaves the press unreported too, since the check stands before Press.
void InfoNotEnoughPieceDialog::OnCloseButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "close");
    engine::Forget(Hide());
}

void InfoNotEnoughPieceDialog::OnPlayButtonPressed() {
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "stage");
}

void InfoNotEnoughPieceDialog::RegisterTemplate() {
    Orvane::DialogTemplates::Register<InfoNotEnoughPieceDialog>(TemplatePath, [](engine::GameObject& root) {
        using engine::RectDef;
        DialogLayout::Root(root);
        engine::RectTransform& layer =
            *DialogLayout::Window(root, {620.0f, 360.0f}, "Not Enough Pieces").GetComponent<engine::RectTransform>();
        auto& dialog = root.AddComponent<InfoNotEnoughPieceDialog>();
        // With its centre at 50 and a height of 100, the text covers 0 to 100 above the window's
        // centre. That keeps it clear of the title band, which reaches down to 142, and of the
        // buttons, whose top edge is at -54.
        engine::UIBuilder::Label("Content", layer.GetGameObject().GetTransform(),
                                 RectDef::At({0.0f, 50.0f}, {560.0f, 100.0f}),
                                 "Play stages to collect more upgrade pieces.", 30.0f);
        engine::Transform& window = layer.GetGameObject().GetTransform();
        // Bind adds the press animation and connects the click through a Ref, so a click after the
        // dialog is gone calls nothing.
        DialogLayout::Bind(DialogLayout::Button("PlayButton", window, RectDef::At({-130.0f, -90.0f}, {220.0f, 72.0f}),
                                                "button_green", "Play", 32.0f),
                           dialog, &InfoNotEnoughPieceDialog::OnPlayButtonPressed);
        DialogLayout::Bind(DialogLayout::Button("CloseButton", window, RectDef::At({130.0f, -90.0f}, {220.0f, 72.0f}),
                                                "button_blue", "Close", 32.0f),
                           dialog, &InfoNotEnoughPieceDialog::OnCloseButtonPressed);
        dialog.SetDialogLayer(layer);
    });
}

}  // namespace App
