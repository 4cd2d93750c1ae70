#pragma once

#include "kit/tiles/ITileProcessor.h"

namespace Orvane {

// Logs "Tile not handled: id={id} [x={x}, y={y}]" as a console error for every tile still in a
// cell (relative cell coordinates). Changes nothing and never fails; cells outside the manager
// are skipped.
class TilePostValidator final : public ITileProcessor {
public:
    void Process(IServiceLocator& serviceLocator, ITileManager& tileManager, const TileArea& area) override;
};

}  // namespace Orvane
