/*
 * Turns the first tile of a cell into a tile word and writes it to the target layer at the cell
 * plus the handler's offset.
 */
#include "kit/tiles/TilemapHandler.h"

#include <cstdint>
#include <stdexcept>

#include "platform/tilemap/TilemapLayer.h"

namespace Orvane {

TilemapHandler::TilemapHandler(engine::TilemapLayer& layer, int offsetX, int offsetY)
    : _tileMap(&layer), _offsetX(offsetX), _offsetY(offsetY) {}

void TilemapHandler::Handle(IServiceLocator& /*serviceLocator*/, const GridInfo& info, const TileList& data,
                            TileList& consumed) {
    if (data.empty()) {
        return;
    }
    const ITileData& first = *data.front();
    _builder.tileId = first.TileId();
    _builder.brushId = first.BrushId();
    _builder.flipX = first.IsFlippedX();
    _builder.flipY = first.IsFlippedY();
    _builder.rotate90 = first.IsRotated();
    _builder.empty = false;
    // Added in 64 bits so that the sum cannot overflow before the range check: X 2147483647 with
    // offset 1 gives 2147483648, which throws.
    const std::int64_t x = std::int64_t{info.X} + _offsetX;
    const std::int64_t y = std::int64_t{info.Y} + _offsetY;
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) {
        throw std::out_of_range("Tile layer cell is outside the int range");
    }
    _tileMap->SetWord(static_cast<int>(x), static_cast<int>(y), engine::TileCodec::Encode(_builder));
    // Comes after the write, so an exception there leaves consumed unchanged. Tiles behind the
    // first are consumed without being written.
    consumed.insert(consumed.end(), data.begin(), data.end());
}

}  // namespace Orvane
