#include "kit/tiles/SingleTileProcessor.h"

#include <cstdint>
#include <stdexcept>

#include "kit/tiles/ITileManager.h"
#include "kit/tiles/TileAreaRange.h"

namespace Orvane {

SingleTileProcessor::SingleTileProcessor(std::shared_ptr<ITileHandler> tileHandler, Cell gridOffset)
    : _tileHandler(std::move(tileHandler)), _gridOffset(gridOffset) {
    if (_tileHandler == nullptr) {
        throw std::invalid_argument("SingleTileProcessor needs a tile handler");
    }
}

void SingleTileProcessor::Process(IServiceLocator& serviceLocator, ITileManager& tileManager, const TileArea& area) {
    GridInfo info;
    info.Size = tileManager.GridSize();
    // The report is a list of its own, so clearing the cell never disturbs the walk over it, even
    // when a handler reports the whole live list it was given.
    TileList consumed;
    const Internal::AxisSpan rows = Internal::SpanOf(area.y, area.height);
    const Internal::AxisSpan columns = Internal::SpanOf(area.x, area.width);
    for (std::int64_t y = rows.from; y < rows.to; ++y) {
        for (std::int64_t x = columns.from; x < columns.to; ++x) {
            const int cx = static_cast<int>(x);
            const int cy = static_cast<int>(y);
            info.Y = static_cast<int>(static_cast<std::uint32_t>(cy) + static_cast<std::uint32_t>(_gridOffset.y));
            info.X = static_cast<int>(static_cast<std::uint32_t>(cx) + static_cast<std::uint32_t>(_gridOffset.x));
            consumed.clear();
            _tileHandler->Handle(serviceLocator, info, tileManager.GetTileData(cx, cy), consumed);
            for (const ITileData* tile : consumed) {
                tileManager.ClearTileData(cx, cy, tile);
            }
        }
    }
}

}  // namespace Orvane
