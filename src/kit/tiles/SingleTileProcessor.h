#pragma once

#include <memory>

#include "core/common/Cell.h"
#include "kit/tiles/ITileHandler.h"
#include "kit/tiles/ITileProcessor.h"

namespace Orvane {

// Hands every cell of the area (empty ones included) to one handler and clears the tiles it
// reports from the cell. Handlers see the cell moved by the grid offset. Errors from the handler
// leave the pass.
class SingleTileProcessor final : public ITileProcessor {
public:
    explicit SingleTileProcessor(std::shared_ptr<ITileHandler> tileHandler, Cell gridOffset = {});

    // Throws std::out_of_range for an area reaching outside the manager's cells.
    void Process(IServiceLocator& serviceLocator, ITileManager& tileManager, const TileArea& area) override;

private:
    std::shared_ptr<ITileHandler> _tileHandler;
    Cell _gridOffset;
};

}  // namespace Orvane
