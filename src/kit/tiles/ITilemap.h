#pragma once

#include <vector>

namespace engine {
class TilemapLayer;
}

namespace Orvane {

class ITilesetOffset;

// A layered tile map as the tile pipeline reads it.
class ITilemap {
public:
    virtual ~ITilemap() = default;

    // The map's offset table; null when the map has none, in which case each layer's tileset
    // gives its own offset.
    [[nodiscard]] virtual const ITilesetOffset* TilesetOffset() const = 0;
    // The layers in drawing order, lowest first; the pointers live as long as the map.
    [[nodiscard]] virtual std::vector<engine::TilemapLayer*> Tilemaps() const = 0;
};

}  // namespace Orvane
