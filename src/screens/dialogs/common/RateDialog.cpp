/*
 * Builds a star rating dialog and runs it. The registered builder creates the window, the star
 * buttons and the two answer buttons, then hands the sprites and image references over as one
 * Layout. Awake resolves the services and draws the current rating, so the Layout must be in place
 * by then. After that a star press changes _stars through SetStars, and a rate press closes the
 * dialog if _stars is no longer 0.
 */
#include "screens/dialogs/common/RateDialog.h"

#include <string>

#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "monetization/IAnalyticsManager.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/dialogs/DialogTemplates.h"
#include "screens/dialogs/common/DialogLayout.h"
#include "screens/dialogs/common/GameDialogSteps.h"

namespace App {

constexpr int StarCount = 5;

void RateDialog::DeclareInjections(Orvane::InjectTable<RateDialog>& table) {
    table.Field(&RateDialog::_analyticsManager, "")
        .Field(&RateDialog::_logManager, "")
        .Field(&RateDialog::_audioManager, "");
}

void RateDialog::Awake() {
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    GameDialogSteps::SetUp(*this, _layout.dialogLayer.Get(), _analyticsManager, "rate_dialog");
    SetStars(_stars);
}

// The value is stored as given, without clamping: 0 or less lights no star, and a value above the
// number of images lights them all.
void RateDialog::SetStars(int value) {
    _stars = value;
    for (std::size_t i = 0; i < _layout.starImages.size(); ++i) {
        // Index i stands for star i + 1, so with value 3 the indexes 0 to 2 are lit and 3 and 4
        // are not. The signed cast keeps a negative value from turning into a huge unsigned one in
        // the comparison.
        if (engine::Image* star = _layout.starImages[i].Get())
            star->SetSprite(static_cast<long long>(i) + 1 <= value ? _layout.onSprite : _layout.offSprite);
    }
}

void RateDialog::OnStarButtonPressed(int stars) {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, nullptr, _audioManager, {});
    SetStars(stars);
}

void RateDialog::OnRateButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "rate");
    // With no star chosen the dialog stays open, though the press has already gone through Press.
    if (_stars == 0) return;
    engine::Forget(Hide(RateDialogResult::Rate));
}

void RateDialog::OnCloseButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "close");
    engine::Forget(Hide(RateDialogResult::Close));
}

// OnRateButtonPressed does not call this. Being static, it needs no live dialog, so a caller can
// use it after the Rate answer.
bool RateDialog::OpenStore() { return engine::Device::OpenUrl(StoreLink); }

void RateDialog::RegisterTemplate() {
    Orvane::DialogTemplates::Register<RateDialog>(TemplatePath, [](engine::GameObject& root) {
        using engine::RectDef;
        DialogLayout::Root(root);
        engine::RectTransform& layer =
            *DialogLayout::Window(root, {640.0f, 380.0f}, "Rate Us").GetComponent<engine::RectTransform>();
        auto& dialog = root.AddComponent<RateDialog>();
        const engine::Ref<RateDialog> self(dialog);
        Layout layout;
        layout.onSprite = DialogLayout::SpriteOf("button_gold");
        layout.offSprite = DialogLayout::SpriteOf("panel_dark");
        layout.dialogLayer = layer;
        engine::UIBuilder::Label("Content", layer.GetGameObject().GetTransform(),
                                 RectDef::At({0.0f, 90.0f}, {580.0f, 60.0f}), "Do you enjoy the game?", 30.0f);
        engine::Transform& window = layer.GetGameObject().GetTransform();
        for (int star = 1; star <= StarCount; ++star) {
            // Star 3 is the middle one: the offsets run from (1 - 3) * 100 = -200 to (5 - 3) * 100
            // = 200. A different StarCount would need another middle here.
            engine::Button& button = DialogLayout::Button("StarButton" + std::to_string(star), window,
                                                          RectDef::At({(star - 3) * 100.0f, 10.0f}, {80.0f, 80.0f}), "",
                                                          std::to_string(star), 32.0f);
            DialogLayout::Animate(button);
            // The Ref and the star number are captured by value, since both locals are gone when
            // the click comes. A click after the dialog is destroyed finds null and does nothing.
            button.AddClickListener([self, star] {
                if (RateDialog* d = self.Get()) d->OnStarButtonPressed(star);
            });
            auto* image = button.GetGameObject().GetComponent<engine::Image>();
            image->SetBorder(12);
            image->SetColor(engine::Color::White());
            layout.starImages.emplace_back(*image);
        }
        DialogLayout::Bind(DialogLayout::Button("RateButton", window, RectDef::At({-130.0f, -120.0f}, {220.0f, 72.0f}),
                                                "button_green", "Rate", 32.0f),
                           dialog, &RateDialog::OnRateButtonPressed);
        DialogLayout::Bind(DialogLayout::Button("CloseButton", window, RectDef::At({130.0f, -120.0f}, {220.0f, 72.0f}),
                                                "button_blue", "Later", 32.0f),
                           dialog, &RateDialog::OnCloseButtonPressed);
        dialog.SetLayout(std::move(layout));
    });
}

}  // namespace App
