#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "presentation/dialogs/IDialog.h"

namespace Orvane {

// What the dialog companions announce through the dialog service: a dialog's will-show and
// did-hide, and the presses of its wired buttons, with the dialog's name and a button name.
struct DialogManagerObserver {
    std::function<void(IDialog<>& dialog, const std::string& dialogName, const std::string& buttonName)>
        OnButtonClicked;
    std::function<void(IDialog<>& dialog, const std::string& dialogName)> OnDialogWillShow;
    std::function<void(IDialog<>& dialog, const std::string& dialogName)> OnDialogDidHide;
};

// Creates dialogs from the templates registered per dialog class.
class IDialogManager : public virtual IObserverManager<DialogManagerObserver> {
public:
    using ServiceInterface = IDialogManager;
    static constexpr std::string_view ServiceName = "Orvane.IDialogManager";

    // A new copy of the template registered for exactly this class (a subclass or base does not
    // match: std::out_of_range), placed under the current canvas with the template's local
    // placement; its creation-time set-up has run, it is not shown. The canvas stack's
    // std::logic_error reaches the caller when no canvas is pushed. The dialog belongs to its
    // scene: hold an engine::Ref to its Owner() beyond the current call.
    virtual IDialog<>& CreateDialog(const std::type_info& type) = 0;
};

// One entry of the dialog service's configuration: the template's resource path and the exact
// class of the dialog on its root (none for a path no dialog template is registered under).
struct DialogTemplateEntry {
    std::string path;
    std::optional<std::type_index> type;
};

class IDialogManagerConfig {
public:
    virtual ~IDialogManagerConfig() = default;
    [[nodiscard]] virtual std::vector<DialogTemplateEntry> Dialogs() const = 0;
};

}  // namespace Orvane
