/*
 * Builds a settings dialog with a music switch and a sound switch and keeps both in step with the
 * audio manager. The builder fills a Layout with the sprites and switch images, and Awake then
 * reads the two settings from the manager to draw the first state. A switch press writes the
 * opposite setting to the manager, reads it back and passes the answer to the matching setter. The
 * setters change only the dialog's own flag and picture, not the audio setting.
 */
#include "screens/dialogs/common/SettingsDialog.h"

#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "monetization/IAnalyticsManager.h"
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
namespace {

// Does nothing if the image no longer exists; the setters store their flag before calling this, so
// the flag is updated either way.
void ShowSwitch(const engine::Ref<engine::Image>& image, const engine::Sprite& on, const engine::Sprite& off,
                bool enabled) {
    if (engine::Image* target = image.Get()) target->SetSprite(enabled ? on : off);
}

}  // namespace

void SettingsDialog::DeclareInjections(Orvane::InjectTable<SettingsDialog>& table) {
    table.Field(&SettingsDialog::_analyticsManager, "")
        .Field(&SettingsDialog::_audioManager, "")
        .Field(&SettingsDialog::_logManager, "");
}

void SettingsDialog::Awake() {
    // A repeated Awake returns here, so services are not resolved and the dialog is not set up a
    // second time.
    if (_initialized) return;
    _initialized = true;
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    GameDialogSteps::SetUp(*this, _layout.dialogLayer.Get(), _analyticsManager, "settings_dialog");
    // Without an audio manager both switches start as off.
    SetIsMusicEnabled(_audioManager ? _audioManager->IsMusicEnabled() : false);
    SetIsSoundEnabled(_audioManager ? _audioManager->IsSoundEnabled() : false);
}

void SettingsDialog::SetIsMusicEnabled(bool value) {
    _musicEnabled = value;
    ShowSwitch(_layout.musicImage, _layout.onSprite, _layout.offSprite, value);
}

void SettingsDialog::SetIsSoundEnabled(bool value) {
    _soundEnabled = value;
    ShowSwitch(_layout.soundImage, _layout.onSprite, _layout.offSprite, value);
}

void SettingsDialog::OnCloseButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "close");
    engine::Forget(Hide(SettingsDialogResult::Close));
}

void SettingsDialog::OnMusicButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "music");
    // The press has been reported by now; without an audio manager there is nothing to toggle and
    // the picture stays as it was.
    if (!_audioManager) return;
    // The new value comes from the manager's current setting, not from _musicEnabled, so a setting
    // changed elsewhere is still toggled correctly.
    _audioManager->SetIsMusicEnabled(!_audioManager->IsMusicEnabled());
    // Reading the setting back shows what the manager really holds. If music was on, false is
    // written, false is read back and the off sprite appears.
    SetIsMusicEnabled(_audioManager->IsMusicEnabled());
}

// Works like the music handler, on the sound setting.
void SettingsDialog::OnSoundButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "sound");
    if (!_audioManager) return;
    _audioManager->SetIsSoundEnabled(!_audioManager->IsSoundEnabled());
    SetIsSoundEnabled(_audioManager->IsSoundEnabled());
}

void SettingsDialog::RegisterTemplate() {
    Orvane::DialogTemplates::Register<SettingsDialog>(TemplatePath, [](engine::GameObject& root) {
        using engine::RectDef;
        DialogLayout::Root(root);
        engine::RectTransform& layer =
            *DialogLayout::Window(root, {560.0f, 400.0f}, "Settings").GetComponent<engine::RectTransform>();
        auto& dialog = root.AddComponent<SettingsDialog>();
        Layout layout;
        layout.dialogLayer = layer;
        layout.onSprite = DialogLayout::SpriteOf("button_green");
        layout.offSprite = DialogLayout::SpriteOf("button_red");
        engine::Transform& window = layer.GetGameObject().GetTransform();
        // Adds one row, a caption on the left and its button on the right at the same height, and
        // returns the button's image so that ShowSwitch can change its sprite. Capturing by
        // reference is fine because the lambda runs only inside this builder.
        auto addSwitch = [&](std::string name, std::string caption, float y, void (SettingsDialog::*handler)()) {
            engine::UIBuilder::Label(name + "Label", window, RectDef::At({-110.0f, y}, {240.0f, 70.0f}),
                                     std::move(caption), 34.0f);
            engine::Button& button =
                DialogLayout::Button(name + "Button", window, RectDef::At({120.0f, y}, {160.0f, 70.0f}), "", "");
            DialogLayout::Bind(button, dialog, handler);
            return engine::Ref<engine::Image>(*button.GetGameObject().GetComponent<engine::Image>());
        };
        // Rows are 70 high: this one covers y 25 to 95 and the next -75 to -5, which leaves a gap
        // of 30.
        layout.musicImage = addSwitch("Music", "Music", 60.0f, &SettingsDialog::OnMusicButtonPressed);
        layout.soundImage = addSwitch("Sound", "Sounds", -40.0f, &SettingsDialog::OnSoundButtonPressed);
        // The switch sprites show in their own colours.
        for (const auto& image : {layout.musicImage, layout.soundImage}) {
            // The list holds copies of the Refs, but they point to the same images, so the
            // settings reach the real switches.
            image->SetBorder(12);
            image->SetColor(engine::Color::White());
        }
        DialogLayout::Bind(DialogLayout::Button("CloseButton", window, RectDef::At({0.0f, -140.0f}, {220.0f, 70.0f}),
                                                "button_blue", "Close", 32.0f),
                           dialog, &SettingsDialog::OnCloseButtonPressed);
        dialog.SetLayout(std::move(layout));
    });
}

}  // namespace App
