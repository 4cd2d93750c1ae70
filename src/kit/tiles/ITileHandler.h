#pragma once

#include "kit/tiles/GridInfo.h"
#include "kit/tiles/ITileData.h"

namespace Orvane {

class IServiceLocator;

// Turns the tiles of one cell into something (tiles on a layer, entities, matrix blocks) and
// reports which of them it consumed.
class ITileHandler {
public:
    virtual ~ITileHandler() = default;

    // Appends the consumed tiles to `consumed`, which the caller owns and which is never the list
    // `data`. `data` may be the cell's live list or a caller's scratch list: read it during the
    // call, never keep it. info is only valid during the call too.
    virtual void Handle(IServiceLocator& serviceLocator, const GridInfo& info, const TileList& data,
                        TileList& consumed) = 0;
};

}  // namespace Orvane
