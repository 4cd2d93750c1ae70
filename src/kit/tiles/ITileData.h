#pragma once

#include <vector>

namespace Orvane {

// One tile of a cell as the pipeline sees it: the tile id in the map's shared id space (the
// layer's tileset offset included), its brush and its flips.
class ITileData {
public:
    virtual ~ITileData() = default;

    [[nodiscard]] virtual int TileId() const = 0;
    [[nodiscard]] virtual int BrushId() const = 0;
    [[nodiscard]] virtual bool IsEmpty() const = 0;
    [[nodiscard]] virtual bool IsFlippedX() const = 0;
    [[nodiscard]] virtual bool IsFlippedY() const = 0;
    [[nodiscard]] virtual bool IsRotated() const = 0;
};

// A cell's tiles, one per layer at most, in layer order. The tiles are owned by the tile manager
// that read them and stay valid as long as it lives; lists compare tiles by identity.
using TileList = std::vector<const ITileData*>;

}  // namespace Orvane
