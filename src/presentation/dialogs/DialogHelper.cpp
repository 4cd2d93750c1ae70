/*
 * Connects a dialog to its buttons, toggles and zoom transition when the component awakes, and
 * passes the dialog's events on to the dialog service. Awake resolves the services, finds the
 * dialog on its own object, registers a relay for will-show and did-hide, then wires the modules
 * one by one. The click listeners run later and share a pattern: reach the helper through a Ref,
 * stop unless the dialog is active, then act. Modules are read once, in Awake, so they must be set
 * before it; the dialog name is read at each announcement.
 */
#include "presentation/dialogs/DialogHelper.h"

#include <stdexcept>
#include <typeinfo>

#include "core/device/IPlatformManager.h"
#include "core/services/Exceptions.h"
#include "core/services/ServiceLocator.h"
#include "platform/core/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/dialogs/DialogExtensions.h"

namespace Orvane {

// Indexed by the numeric value of DialogResult, so the order must follow the enum, and a new
// result needs an entry here before a button can use it.
const std::array<std::string_view, 9> DialogHelper::ResultNames = {
    "close", "play", "continue", "next", "restart", "back", "ads", "buy", "time_out",
};

const std::array<std::string_view, 2> DialogHelper::AnimationPaths = {
    "OV/Animations/Button/button_zoom_in",
    "OV/Animations/Button/button_zoom_out",
};

std::string_view DialogHelper::ResultName(DialogResult result) {
    // A negative value wraps to a huge index, so the one upper bound check rejects both ends: 8
    // gives "time_out", while 9 and -1 throw.
    const auto index = static_cast<std::size_t>(result);
    if (index >= ResultNames.size()) throw std::out_of_range("DialogResult " + std::to_string(index) + " has no name");
    return ResultNames[index];
}

void DialogHelper::DeclareInjections(InjectTable<DialogHelper>& table) {
    table.Field(&DialogHelper::_audioManager, "")
        .Field(&DialogHelper::_dialogManager, "")
        .Field(&DialogHelper::_platformManager, "");
}

void DialogHelper::RegisterAnimations() {
    // ZoomIn (0) grows the button to 110 percent in x and y, ZoomOut (1) shrinks it to 90 percent;
    // z stays at 1.
    engine::AnimatorControllers::Register(std::string(AnimationPaths[0]), {{1.1f, 1.1f, 1.0f}, 0.08f});
    engine::AnimatorControllers::Register(std::string(AnimationPaths[1]), {{0.9f, 0.9f, 1.0f}, 0.08f});
}

void DialogHelper::UpdateButtonAnimation(engine::Button& button, ButtonAnimation animation) {
    button.SetTransition(engine::Button::Transition::Animation);
    engine::GameObject& object = button.GetGameObject();
    engine::Animator* animator = object.GetComponent<engine::Animator>();
    // An animator already on the object is reused, so wiring a button twice does not add a second
    // one.
    if (animator == nullptr) animator = &object.AddComponent<engine::Animator>();
    const auto index = static_cast<std::size_t>(animation);
    // Unlike ResultName, an animation value outside the table does not throw; the animator just
    // gets no controller.
    animator->SetController(index < AnimationPaths.size() ? engine::AnimatorControllers::Load(AnimationPaths[index])
                                                          : nullptr);
}

void DialogHelper::Announce(const std::function<void(const DialogManagerObserver&)>& event) {
    // A missing dialog service does not stop Awake. It surfaces at the first announcement, which
    // is normally the dialog's will-show.
    if (_dialogManager == nullptr)
        throw Exception("DialogHelper: the dialog service (IDialogManager) is not registered");
    _dialogManager->DispatchEvent(event);
}

void DialogHelper::Awake() {
    ServiceLocator::Instance().ResolveInjection(*this, "");
    _dialog = GetGameObject().GetComponent<IDialog<DialogResult>>();
    if (_dialog == nullptr) {
        throw Exception("DialogHelper on '" + GetGameObject().Name() +
                        "' needs a dialog with a DialogResult result on the same object");
    }
    // The callbacks hold this Ref instead of a bare pointer because the dialog and the buttons
    // keep them and may call them after this component is gone; Get then answers null and they do
    // nothing.
    const engine::Ref<DialogHelper> self(*this);
    DialogObserver relay;
    relay.OnWillShow = [self] {
        if (DialogHelper* helper = self.Get())
            helper->Announce([helper](const DialogManagerObserver& o) {
                // Observers may leave callbacks unset, and calling an empty std::function throws,
                // hence the test before each call.
                if (o.OnDialogWillShow) o.OnDialogWillShow(*helper->_dialog, helper->_dialogName);
            });
    };
    relay.OnDidHide = [self] {
        if (DialogHelper* helper = self.Get())
            helper->Announce([helper](const DialogManagerObserver& o) {
                if (o.OnDialogDidHide) o.OnDialogDidHide(*helper->_dialog, helper->_dialogName);
            });
    };
    // Kept for the companion's life, which is the dialog's: both sit on one object.
    _relay = _dialog->AddObserver(std::move(relay));

    for (const auto& module : _modules) {
        if (module == nullptr) continue;
        // typeid gives the exact class, which is what makes the static_casts below valid. A class
        // derived from a known module, or a plain ToggleModule, matches no branch and is skipped.
        const std::type_info& kind = typeid(*module);
        if (kind == typeid(DialogModule)) {
            const auto& dialogModule = static_cast<const DialogModule&>(*module);
            if (dialogModule.animation == DialogAnimation::Zoom && dialogModule.layer)
                DialogExtensions::AddZoomTransition(*_dialog, *dialogModule.layer, dialogModule.duration, 0.01f);
        } else if (kind == typeid(ButtonModule)) {
            const auto& buttonModule = static_cast<const ButtonModule&>(*module);
            engine::Button* button = buttonModule.button.Get();
            if (button == nullptr) continue;
            UpdateButtonAnimation(*button, buttonModule.animation);
            const DialogResult result = buttonModule.result;
            button->AddClickListener([self, result] {
                DialogHelper* helper = self.Get();
                // Once Hide has begun the dialog is no longer active, so a second tap during the
                // hide transition neither announces again nor changes the stored result.
                if (helper == nullptr || !helper->_dialog->IsActive()) return;
                // Looking up the name first means that a result without a name throws before
                // anything is announced or hidden.
                const std::string buttonName(ResultName(result));
                helper->Announce([helper, &buttonName](const DialogManagerObserver& o) {
                    if (o.OnButtonClicked) o.OnButtonClicked(*helper->_dialog, helper->_dialogName, buttonName);
                });
                // Hiding comes after the announcement, so observers hear of the press before
                // will-hide. A click listener cannot await, so the task is left to run by itself.
                engine::Forget(helper->_dialog->Hide(result), "DialogHelper: hiding the dialog");
            });
        } else if (kind == typeid(CallbackButtonModule)) {
            const auto& callbackModule = static_cast<const CallbackButtonModule&>(*module);
            engine::Button* button = callbackModule.button.Get();
            if (button == nullptr) continue;
            UpdateButtonAnimation(*button, callbackModule.animation);
            auto callback = callbackModule.callback;
            button->AddClickListener([self, callback] {
                DialogHelper* helper = self.Get();
                if (helper == nullptr || !helper->_dialog->IsActive()) return;
                // This press sends no OnButtonClicked, and the dialog stays open unless the
                // callback itself closes it.
                if (callback) callback();
            });
        } else if (kind == typeid(SoundModule)) {
            // The two lambdas capture this directly; WireToggle's listener calls them only after
            // its Ref has found the helper alive. Without the service the toggle reads as off, and
            // a press throws when it tries to write.
            WireToggle(
                static_cast<const ToggleModule&>(*module), "sound",
                [this] { return _audioManager != nullptr && _audioManager->IsSoundEnabled(); },
                [this](bool on) {
                    if (_audioManager == nullptr) throw Exception("DialogHelper: the audio service is not registered");
                    _audioManager->SetIsSoundEnabled(on);
                });
        } else if (kind == typeid(MusicModule)) {
            WireToggle(
                static_cast<const ToggleModule&>(*module), "music",
                [this] { return _audioManager != nullptr && _audioManager->IsMusicEnabled(); },
                [this](bool on) {
                    if (_audioManager == nullptr) throw Exception("DialogHelper: the audio service is not registered");
                    _audioManager->SetIsMusicEnabled(on);
                });
        } else if (kind == typeid(VibrationModule)) {
            WireToggle(
                static_cast<const ToggleModule&>(*module), "vibration",
                [this] { return _platformManager != nullptr && _platformManager->IsVibrationEnabled(); },
                [this](bool on) {
                    if (_platformManager == nullptr)
                        throw Exception("DialogHelper: the platform service is not registered");
                    _platformManager->SetVibrationEnabled(on);
                });
        }
    }
}

void DialogHelper::WireToggle(const ToggleModule& module, std::string buttonName, std::function<bool()> read,
                              std::function<void(bool)> write) {
    engine::Button* button = module.button.Get();
    if (button == nullptr) return;
    UpdateButtonAnimation(*button, module.animation);
    const engine::Ref<engine::GameObject> enabledLayer = module.enabledLayer;
    const engine::Ref<engine::GameObject> disabledLayer = module.disabledLayer;
    // Reads the setting anew on each call and shows one layer or the other: on activates
    // enabledLayer and deactivates disabledLayer, off does the reverse. A layer that is empty or
    // destroyed is passed over.
    auto refresh = [read, enabledLayer, disabledLayer] {
        const bool on = read();
        if (engine::GameObject* layer = enabledLayer.Get()) layer->SetActive(on);
        if (engine::GameObject* layer = disabledLayer.Get()) layer->SetActive(!on);
    };
    // Brings the layers in line with the current setting before the first press.
    refresh();
    const engine::Ref<DialogHelper> self(*this);
    button->AddClickListener([self, buttonName, read, write, refresh] {
        DialogHelper* helper = self.Get();
        if (helper == nullptr || !helper->_dialog->IsActive()) return;
        helper->Announce([helper, &buttonName](const DialogManagerObserver& o) {
            if (o.OnButtonClicked) o.OnButtonClicked(*helper->_dialog, helper->_dialogName, buttonName);
        });
        // Observers were told first, so one that reads the setting in OnButtonClicked still sees
        // the old value. With sound on, read gives true, write(false) follows, and refresh reads
        // again, so the layers show what the service now holds. If write throws, the layers stay
        // as they were.
        write(!read());
        refresh();
    });
}

}  // namespace Orvane
