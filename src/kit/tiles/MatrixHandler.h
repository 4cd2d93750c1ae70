#pragma once

#include <memory>

#include "kit/tiles/ITileHandler.h"

namespace Orvane {

// Adds a block (mask, cost) to the level's IMatrix at the cell, then delegates to another handler
// and reports what it consumed.
class MatrixHandler final : public ITileHandler {
public:
    MatrixHandler(std::shared_ptr<ITileHandler> handler, int mask, float cost);

    // Throws Orvane::Exception "Cannot find the requested service: ..." when the locator holds
    // no matrix.
    void Handle(IServiceLocator& serviceLocator, const GridInfo& info, const TileList& data,
                TileList& consumed) override;

private:
    std::shared_ptr<ITileHandler> _handler;
    int _mask;
    float _cost;
};

}  // namespace Orvane
