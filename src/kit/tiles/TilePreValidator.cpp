/*
 * Reports tile ids that occur more than once in the same cell, reading the lists without changing
 * them.
 */
#include <algorithm>
#include <vector>

#include "kit/tiles/ITileManager.h"
#include "kit/tiles/TileAreaRange.h"
#include "kit/tiles/TilePreValidator.h"
#include "platform/core/Console.h"
#include "platform/core/Format.h"

namespace Orvane {

void TilePreValidator::Process(IServiceLocator& /*serviceLocator*/, ITileManager& tileManager, const TileArea& area) {
    std::vector<int> seen;
    Internal::ForEachCell(tileManager, area, [&](int x, int y) {
        // Emptied for each cell, so the same id in two cells is no duplicate. Ids 5, 5, 5 in one
        // cell log two errors.
        seen.clear();
        for (const ITileData* tile : tileManager.GetTileData(x, y)) {
            const int id = tile->TileId();
            if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
                engine::Console::Error(engine::Format("Duplicate tile: {0} [{1}, {2}]", id, x, y));
            }
            seen.push_back(id);
        }
    });
}

}  // namespace Orvane
