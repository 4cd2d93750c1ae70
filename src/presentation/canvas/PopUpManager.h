#pragma once

#include <memory>
#include <string>

#include "presentation/canvas/ICanvasManager.h"
#include "presentation/canvas/IPopUpManager.h"

namespace Orvane {

class PopUpManager final : public IPopUpManager {
public:
    // Keeps the template path of the configuration (the asset may go once start-up ends).
    PopUpManager(std::shared_ptr<ICanvasManager> canvasManager, const IPopUpManagerConfig& config);

    void Show(std::string content) override;

private:
    std::shared_ptr<ICanvasManager> _canvasManager;
    std::string _popUp;
};

}  // namespace Orvane
