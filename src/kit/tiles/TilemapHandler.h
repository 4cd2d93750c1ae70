#pragma once

#include "kit/tiles/ITileHandler.h"
#include "platform/tilemap/TileCodec.h"

namespace engine {
class TilemapLayer;
}

namespace Orvane {

// Copies a cell's first tile onto a layer (its id with the tileset offset included, brush and
// flips) at the cell moved by an offset, and consumes all of the cell's tiles. An empty list
// writes and consumes nothing.
class TilemapHandler final : public ITileHandler {
public:
    // The layer must outlive the handler's use of it, until SetLayer names another.
    TilemapHandler(engine::TilemapLayer& layer, int offsetX, int offsetY);

    // Writes into layer from now on, so a handler table kept between level builds can follow the
    // build's layer.
    void SetLayer(engine::TilemapLayer& layer) noexcept { _tileMap = &layer; }

    // Throws std::out_of_range when the id does not fit a tile word or the layer cannot grow there.
    void Handle(IServiceLocator& serviceLocator, const GridInfo& info, const TileList& data,
                TileList& consumed) override;

private:
    engine::TilemapLayer* _tileMap;
    int _offsetX;
    int _offsetY;
    engine::TileFields _builder;
};

}  // namespace Orvane
