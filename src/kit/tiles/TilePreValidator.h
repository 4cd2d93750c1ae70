#pragma once

#include "kit/tiles/ITileProcessor.h"

namespace Orvane {

// Logs "Duplicate tile: {id} [{x}, {y}]" as a console error for every repeat of an id within a
// cell (relative cell coordinates). Changes nothing and never fails; cells outside the manager
// are skipped.
class TilePreValidator final : public ITileProcessor {
public:
    void Process(IServiceLocator& serviceLocator, ITileManager& tileManager, const TileArea& area) override;
};

}  // namespace Orvane
