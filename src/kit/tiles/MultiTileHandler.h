#pragma once

#include <memory>
#include <vector>

#include "kit/tiles/ITileHandler.h"

namespace Orvane {

// Runs every handler on the same tiles, in order, and reports all their reports joined (a tile
// may then be reported twice).
class MultiTileHandler final : public ITileHandler {
public:
    explicit MultiTileHandler(std::vector<std::shared_ptr<ITileHandler>> handlers);

    void Handle(IServiceLocator& serviceLocator, const GridInfo& info, const TileList& data,
                TileList& consumed) override;

private:
    std::vector<std::shared_ptr<ITileHandler>> _handlers;
};

}  // namespace Orvane
