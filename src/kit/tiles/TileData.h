#pragma once

#include "kit/tiles/ITileData.h"
#include "platform/tilemap/TileCodec.h"

namespace Orvane {

// A tile decoded from a layer's tile word, with the layer's tileset offset added to its id.
// An empty word gives ids -1 and no flags.
class TileData final : public ITileData {
public:
    TileData(engine::TileWord word, int tilesetOffset);

    [[nodiscard]] int TileId() const override { return _tileId; }
    [[nodiscard]] int BrushId() const override { return _brushId; }
    [[nodiscard]] bool IsEmpty() const override { return _isEmpty; }
    [[nodiscard]] bool IsFlippedX() const override { return _isFlippedX; }
    [[nodiscard]] bool IsFlippedY() const override { return _isFlippedY; }
    [[nodiscard]] bool IsRotated() const override { return _isRotated; }

private:
    int _tileId = -1;
    int _brushId = -1;
    bool _isEmpty = true;
    bool _isFlippedX = false;
    bool _isFlippedY = false;
    bool _isRotated = false;
};

}  // namespace Orvane
