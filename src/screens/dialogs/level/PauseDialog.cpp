/*
 * Runs the pause window: continue, restart and menu hide it with a result, while sound, music,
 * help and shop leave it open. Awake copies the audio manager's two settings into the dialog's
 * flags and icons; a switch later reads the manager again, writes the opposite value back and then
 * updates the icons. The shop is shown by a detached coroutine. The help address lives in one
 * static string shared by all instances.
 */
#include "screens/dialogs/level/PauseDialog.h"

#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "monetization/IAnalyticsManager.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuilder.h"
#include "presentation/UiArt.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/dialogs/DialogManagerExtensions.h"
#include "presentation/dialogs/DialogTemplates.h"
#include "presentation/dialogs/IDialogManager.h"
#include "screens/dialogs/common/GameDialogSteps.h"
#include "screens/dialogs/common/DialogLayout.h"
#include "screens/dialogs/level/GameDialogSupport.h"
#include "screens/hud/HudArt.h"
#include "screens/shop/ShopDialog.h"

namespace App {
namespace {
// A function-local static is created on first use, so it is ready however early it is asked for.
// The mutable reference lets the getter and the setter share one string.
std::string& HelpUrl() {
    static std::string url = "https://example.com/tanks/help";
    return url;
}
}  // namespace

// Hands out a reference to the shared string, so a later SetHelpUrl shows through it; copy it to
// keep the old value.
const std::string& PauseDialog::URL_HELP() { return HelpUrl(); }
void PauseDialog::SetHelpUrl(std::string url) { HelpUrl() = std::move(url); }

void PauseDialog::DeclareInjections(Orvane::InjectTable<PauseDialog>& table) {
    table.Field(&PauseDialog::_analyticsManager, "")
        .Field(&PauseDialog::_audioManager, "")
        .Field(&PauseDialog::_dialogManager, "")
        .Field(&PauseDialog::_logManager, "");
}

void PauseDialog::Awake() {
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    GameDialogSteps::SetUp(*this, _dialogLayer.Get(), _analyticsManager, "pause_dialog");
    // With no audio manager both switches start as off. These two calls only touch the dialog's
    // own state and write nothing back to the audio settings.
    SetIsMusicEnabled(_audioManager && _audioManager->IsMusicEnabled());
    SetIsSoundEnabled(_audioManager && _audioManager->IsSoundEnabled());
}

// Updates the flag and shows one icon of the pair while hiding the other; the audio setting itself
// is changed in OnMusicButtonPressed. Calling this alone can leave the icon and the setting in
// disagreement.
void PauseDialog::SetIsMusicEnabled(bool value) {
    _musicEnabled = value;
    if (engine::GameObject* on = _musicOn.Get()) on->SetActive(value);
    if (engine::GameObject* off = _musicOff.Get()) off->SetActive(!value);
}

void PauseDialog::SetIsSoundEnabled(bool value) {
    _soundEnabled = value;
    if (engine::GameObject* on = _soundOn.Get()) on->SetActive(value);
    if (engine::GameObject* off = _soundOff.Get()) off->SetActive(!value);
}

// Closing counts as continuing: the result is the same as for the continue button, and only the
// names used for reporting differ.
void PauseDialog::OnCloseButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "close");
    engine::Forget(Hide(PauseDialogResult::Continue), "PauseDialog: close");
}

void PauseDialog::OnContinueButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "continue");
    engine::Forget(Hide(PauseDialogResult::Continue), "PauseDialog: continue");
}

void PauseDialog::OnReplayButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "replay");
    engine::Forget(Hide(PauseDialogResult::Restart), "PauseDialog: replay");
}

void PauseDialog::OnMenuButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "menu");
    engine::Forget(Hide(PauseDialogResult::GoToMenu), "PauseDialog: menu");
}

void PauseDialog::OnSoundButtonPressed() {
    if (!IsActive()) return;
    // The click is played before the switch: switching sounds off still clicks.
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "sound");
    if (!_audioManager) return;
    // The current value is taken from the manager, not from _soundEnabled, so the switch is right
    // even if the setting changed while the dialog was open. With sound on it reads true, writes
    // false and shows the off icon.
    const bool enabled = !_audioManager->IsSoundEnabled();
    _audioManager->SetIsSoundEnabled(enabled);
    SetIsSoundEnabled(enabled);
}

void PauseDialog::OnMusicButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "music");
    // Without an audio manager the press is still reported, but nothing switches and the icons
    // stay as they are.
    if (!_audioManager) return;
    const bool enabled = !_audioManager->IsMusicEnabled();
    _audioManager->SetIsMusicEnabled(enabled);
    SetIsMusicEnabled(enabled);
}

void PauseDialog::OnQuestionButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "question");
    // Read at the moment of the press, so a SetHelpUrl made after the dialog was built still
    // counts.
    engine::Device::OpenUrl(URL_HELP());
}

void PauseDialog::OnShopButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "shop");
    engine::Forget(ShopRoutine(), "PauseDialog: shop");
}

// The pause dialog is not hidden, so it stays in place under the shop. No member is read after the
// await, so no reference to this dialog is kept.
engine::Task<> PauseDialog::ShopRoutine() {
    if (!_dialogManager) co_return;
    auto& shop = Orvane::DialogManagerExtensions::CreateDialog<ShopDialog>(*_dialogManager);
    const engine::Ref<ShopDialog> ref(shop);
    // The tab is chosen before Show, so the shop is already on gold when it appears.
    shop.ShowTab(ShopDialog::TabType::Gold);
    co_await ref->Show();
}

void PauseDialog::RegisterTemplate() {
    namespace L = DialogLayout;
    using engine::RectDef;
    Orvane::DialogTemplates::Register<PauseDialog>(std::string(TemplatePath), [](engine::GameObject& root) {
        L::Root(root);
        engine::GameObject& layer = L::Window(root, {620.0f, 560.0f}, "PAUSED");
        engine::Transform& t = layer.GetTransform();
        engine::Button& close = L::IconButton(
            "PauseCloseButton", t, RectDef{{1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-18.0f, -18.0f}, {64.0f, 64.0f}},
            "button_red", "close");
        engine::Button& resume = L::Button("ContinueButton", t, RectDef::At({0.0f, 130.0f}, {380.0f, 84.0f}),
                                           "button_green", "CONTINUE", 34.0f, "play");
        engine::Button& replay = L::Button("ReplayButton", t, RectDef::At({0.0f, 30.0f}, {380.0f, 84.0f}),
                                           "button_blue", "RESTART", 34.0f, "replay");
        engine::Button& menu = L::Button("MenuButton", t, RectDef::At({0.0f, -70.0f}, {380.0f, 84.0f}), "button_red",
                                         "MENU", 34.0f, "home");
        // The switches: each button shows one of its two icons.
        auto toggle = [&t](const char* name, float x, const char* on, const char* off, engine::GameObject*& onIcon,
                           engine::GameObject*& offIcon) -> engine::Button& {
            engine::Image& background = Orvane::UiArt::Panel(name, t, RectDef::At({x, -185.0f}, {96.0f, 96.0f}),
                                                             "button_gold", engine::Color::FromBytes(226, 172, 64));
            engine::Transform& bt = background.GetGameObject().GetTransform();
            engine::Image& iconOn = HudArt::Icon("On", bt, RectDef::Fill(16.0f), on);
            engine::Image& iconOff =
                HudArt::Icon("Off", bt, RectDef::Fill(16.0f), off, engine::Color::FromBytes(90, 90, 90));
            // The icons lie over the button, so they are taken out of raycasting and taps land on
            // the background, which carries the Button.
            iconOn.SetRaycastTarget(false);
            iconOff.SetRaycastTarget(false);
            onIcon = &iconOn.GetGameObject();
            offIcon = &iconOff.GetGameObject();
            return background.GetGameObject().AddComponent<engine::Button>();
        };
        engine::GameObject *soundOn = nullptr, *soundOff = nullptr, *musicOn = nullptr, *musicOff = nullptr;
        // Together with the question and shop buttons these sit at -180, -60, 60 and 180: steps of
        // 120 with 96-wide buttons leave gaps of 24.
        engine::Button& sound = toggle("SoundButton", -180.0f, "sound_on", "sound_off", soundOn, soundOff);
        engine::Button& music = toggle("MusicButton", -60.0f, "music_on", "music_off", musicOn, musicOff);
        engine::Button& question = L::IconButton("QuestionButton", t, RectDef::At({60.0f, -185.0f}, {96.0f, 96.0f}),
                                                 "button_gold", "question");
        engine::Button& shop =
            L::IconButton("PauseShopButton", t, RectDef::At({180.0f, -185.0f}, {96.0f, 96.0f}), "button_gold", "cart");
        auto& dialog = root.AddComponent<PauseDialog>();
        // The order is on before off and sound before music; all four are plain GameObject
        // references, so a swapped pair would compile and show the wrong icon.
        dialog.SetTemplate(*layer.GetComponent<engine::RectTransform>(), *soundOn, *soundOff, *musicOn, *musicOff);
        L::Bind(close, dialog, &PauseDialog::OnCloseButtonPressed);
        L::Bind(resume, dialog, &PauseDialog::OnContinueButtonPressed);
        L::Bind(replay, dialog, &PauseDialog::OnReplayButtonPressed);
        L::Bind(menu, dialog, &PauseDialog::OnMenuButtonPressed);
        L::Bind(sound, dialog, &PauseDialog::OnSoundButtonPressed);
        L::Bind(music, dialog, &PauseDialog::OnMusicButtonPressed);
        L::Bind(question, dialog, &PauseDialog::OnQuestionButtonPressed);
        L::Bind(shop, dialog, &PauseDialog::OnShopButtonPressed);
    });
}

}  // namespace App
