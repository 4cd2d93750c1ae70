/*
 * Reports what is left in the cell lists at the moment it runs, so it belongs after the processors
 * that clear the tiles they handle. Each remaining tile gives one error, and the lists are only
 * read.
 */
#include <algorithm>
#include <vector>

#include "kit/tiles/ITileManager.h"
#include "kit/tiles/TileAreaRange.h"
#include "kit/tiles/TilePostValidator.h"
#include "platform/core/Console.h"
#include "platform/core/Format.h"

namespace Orvane {

void TilePostValidator::Process(IServiceLocator& /*serviceLocator*/, ITileManager& tileManager, const TileArea& area) {
    Internal::ForEachCell(tileManager, area, [&](int x, int y) {
        for (const ITileData* tile : tileManager.GetTileData(x, y)) {
            engine::Console::Error(engine::Format("Tile not handled: id={0} [x={1}, y={2}]", tile->TileId(), x, y));
        }
    });
}

}  // namespace Orvane
