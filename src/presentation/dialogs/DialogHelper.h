#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/InjectTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "presentation/dialogs/DialogResult.h"
#include "presentation/dialogs/IDialog.h"
#include "presentation/dialogs/IDialogManager.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Orvane {

class IAudioManager;
class IPlatformManager;

enum class ButtonAnimation : std::int32_t { ZoomIn = 0, ZoomOut = 1 };
enum class DialogAnimation : std::int32_t { Zoom = 0 };

// Wires a dialog whose result is a DialogResult from designer data, without dialog-specific
// code: a zoom transition, result buttons, callback buttons and the sound, music and vibration
// toggles. Every wired button gets the press animation, acts only while the dialog is fully
// shown and is announced to the dialog service's observers with the dialog's name and a button
// name; the dialog's will-show and did-hide are announced there too.
//
// The template's builder sets the name and the modules; the set-up runs when the copy is
// created (Awake), after the whole template is built.
class DialogHelper final : public engine::Component {
public:
    // A module of the template; entries of other classes are skipped.
    struct IModule {
        virtual ~IModule() = default;
    };
    struct DialogModule final : IModule {
        engine::Ref<engine::RectTransform> layer;
        DialogAnimation animation = DialogAnimation::Zoom;
        float duration = 0.25f;  // seconds
    };
    struct ButtonModule final : IModule {
        engine::Ref<engine::Button> button;
        ButtonAnimation animation = ButtonAnimation::ZoomIn;
        DialogResult result = DialogResult::Close;
    };
    struct CallbackButtonModule final : IModule {
        engine::Ref<engine::Button> button;
        ButtonAnimation animation = ButtonAnimation::ZoomIn;
        std::function<void()> callback;
    };
    // The three toggles; either layer may be empty.
    struct ToggleModule : IModule {
        engine::Ref<engine::Button> button;
        ButtonAnimation animation = ButtonAnimation::ZoomIn;
        engine::Ref<engine::GameObject> enabledLayer;
        engine::Ref<engine::GameObject> disabledLayer;
    };
    struct SoundModule final : ToggleModule {};
    struct MusicModule final : ToggleModule {};
    struct VibrationModule final : ToggleModule {};

    // The button name of each result, in value order ("close", "play", ... "time_out").
    static const std::array<std::string_view, 9> ResultNames;
    // The animation controller resource of each press animation, in value order.
    static const std::array<std::string_view, 2> AnimationPaths;

    [[nodiscard]] static std::string_view ResultName(DialogResult result);

    void SetDialogName(std::string name) { _dialogName = std::move(name); }
    [[nodiscard]] const std::string& DialogName() const noexcept { return _dialogName; }
    void SetModules(std::vector<std::shared_ptr<IModule>> modules) { _modules = std::move(modules); }

    static void DeclareInjections(InjectTable<DialogHelper>& table);

    // Gives the button the press animation: the Animation transition and an animator playing
    // the controller loaded from AnimationPaths[animation].
    static void UpdateButtonAnimation(engine::Button& button, ButtonAnimation animation);
    // Registers the two press animations (a scale pulse up or down) under AnimationPaths.
    static void RegisterAnimations();

protected:
    void Awake() override;

private:
    void Announce(const std::function<void(const DialogManagerObserver&)>& event);
    void WireToggle(const ToggleModule& module, std::string buttonName, std::function<bool()> read,
                    std::function<void(bool)> write);

    std::string _dialogName;
    std::vector<std::shared_ptr<IModule>> _modules;
    std::shared_ptr<IAudioManager> _audioManager;
    std::shared_ptr<IDialogManager> _dialogManager;
    std::shared_ptr<IPlatformManager> _platformManager;
    ObserverHandlePtr _relay;
    IDialog<DialogResult>* _dialog = nullptr;  // on this object; lives as long as this component
};

}  // namespace Orvane
