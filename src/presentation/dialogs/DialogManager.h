#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "presentation/canvas/ICanvasManager.h"
#include "presentation/dialogs/IDialogManager.h"

namespace Orvane {

class DialogManager final : public IDialogManager, public ObserverManager<DialogManagerObserver> {
public:
    using ObserverManager<DialogManagerObserver>::AddObserver;
    using ObserverManager<DialogManagerObserver>::DispatchEvent;

    // Keys the configuration's templates by class, in array order. Throws std::invalid_argument
    // for an empty entry or for a second template of one class.
    DialogManager(std::shared_ptr<ICanvasManager> canvasManager, const IDialogManagerConfig& config);

    IDialog<>& CreateDialog(const std::type_info& type) override;

private:
    std::shared_ptr<ICanvasManager> _canvasManager;
    std::vector<std::pair<std::type_index, std::string>> _dialogs;  // class -> template path
};

}  // namespace Orvane
