#include "kit/tiles/TileData.h"

#include <cstdint>

namespace Orvane {

TileData::TileData(engine::TileWord word, int tilesetOffset) {
    const engine::TileFields fields = engine::TileCodec::Decode(word);
    if (fields.empty) {
        return;
    }
    // Wide arithmetic: a designer's offset near the int limit must not overflow.
    _tileId = static_cast<int>(static_cast<std::int64_t>(tilesetOffset) + fields.tileId);
    _brushId = fields.brushId;
    _isEmpty = false;
    _isFlippedX = fields.flipX;
    _isFlippedY = fields.flipY;
    _isRotated = fields.rotate90;
}

}  // namespace Orvane
