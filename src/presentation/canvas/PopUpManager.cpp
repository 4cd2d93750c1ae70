/*
 * Shows a text by copying the pop-up template under the canvas on top of the stack. The copy
 * animates and destroys itself, so the manager keeps no reference to it.
 */
#include "presentation/canvas/PopUpManager.h"

#include <stdexcept>

#include "core/services/Exceptions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Canvas.h"
#include "presentation/canvas/PopUp.h"

namespace Orvane {

PopUpManager::PopUpManager(std::shared_ptr<ICanvasManager> canvasManager, const IPopUpManagerConfig& config)
    : _canvasManager(std::move(canvasManager)), _popUp(config.PopUp()) {}

void PopUpManager::Show(std::string content) {
    if (_canvasManager == nullptr) throw Exception("The pop-up service has no canvas service");
    engine::Canvas* canvas = _canvasManager->CurrentCanvas();
    if (canvas == nullptr)
        throw std::logic_error("The canvas on top of the stack is destroyed; its screen must pop it");
    // The copy starts its animation on creation, before it has its text; that works because the
    // sequence only moves and fades the label.
    engine::GameObject& copy = engine::Instantiate(_popUp, &canvas->GetTransform());
    if (PopUp* popUp = copy.GetComponent<PopUp>()) popUp->SetContent(std::move(content));
}

}  // namespace Orvane
