/*
 * Builds dialogs on the current canvas from templates looked up by the dialog's class. The
 * constructor checks the configured list and copies it into a table, and CreateDialog finds the
 * path there, instantiates the template under the canvas and returns the dialog on its root. The
 * table does not change after construction.
 */
#include "presentation/dialogs/DialogManager.h"

#include <stdexcept>

#include "core/services/Exceptions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Canvas.h"
#include "presentation/dialogs/Dialog.h"

namespace Orvane {

DialogManager::DialogManager(std::shared_ptr<ICanvasManager> canvasManager, const IDialogManagerConfig& config)
    : _canvasManager(std::move(canvasManager)) {
    for (const DialogTemplateEntry& entry : config.Dialogs()) {
        if (!entry.type) {
            throw std::invalid_argument("The dialog list has an empty entry: no dialog template is registered under '" +
                                        entry.path + "'");
        }
        // Comparing with the entries accepted so far keeps the classes unique and lets the message
        // name both paths.
        for (const auto& [type, path] : _dialogs) {
            if (type == *entry.type) {
                throw std::invalid_argument("An item with the same key has already been added: the templates '" + path +
                                            "' and '" + entry.path + "' carry the same dialog class");
            }
        }
        _dialogs.emplace_back(*entry.type, entry.path);
    }
}

IDialog<>& DialogManager::CreateDialog(const std::type_info& type) {
    const std::string* path = nullptr;
    for (const auto& [registered, templatePath] : _dialogs) {
        // The loop needs no break, since at most one entry can match. The pointer refers into the
        // table, not to a copy.
        if (registered == std::type_index(type)) path = &templatePath;
    }
    if (path == nullptr) {
        throw std::out_of_range(std::string("The given key was not present in the dictionary: no dialog template of ") +
                                type.name());
    }
    // A null canvas service is accepted by the constructor and reported only here.
    if (_canvasManager == nullptr) throw Exception("The dialog service has no canvas service");
    engine::Canvas* canvas = _canvasManager->CurrentCanvas();
    if (canvas == nullptr)
        throw std::logic_error("The canvas on top of the stack is destroyed; its screen must pop it");
    engine::GameObject& copy = engine::Instantiate(*path, &canvas->GetTransform());
    auto* dialog = copy.GetComponent<Dialog<>>();
    if (dialog == nullptr) {
        // The copy already sits under the canvas, so it must be removed before the throw or it
        // would stay there without an owner.
        engine::Destroy(copy);
        throw std::logic_error("The dialog template '" + *path + "' builds no dialog on its root");
    }
    return *dialog;
}

}  // namespace Orvane
