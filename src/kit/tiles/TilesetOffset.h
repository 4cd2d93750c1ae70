#pragma once

#include <string>
#include <vector>

#include "core/config/ConfigAsset.h"
#include "kit/tiles/ITilesetOffset.h"

namespace Orvane {

// A designer's table of tileset offsets, so tiles of several tilesets share one id space.
// Tilesets are named, as configuration assets refer to everything by name.
class TilesetOffset final : public ConfigAsset, public ITilesetOffset {
public:
    struct Data {
        std::string tileset;  // the tileset's name
        int offset = 0;
    };

    TilesetOffset() = default;
    explicit TilesetOffset(std::vector<Data> data) : _data(std::move(data)) {}

    // The offset of the first entry naming the tileset. A tileset without an entry is a fault in
    // the designer's data: it is logged as a console error and the tileset's own offset is used
    // (0 for a null tileset), so the map still loads.
    [[nodiscard]] int GetOffset(const engine::Tileset* tileset) const override;

    [[nodiscard]] const std::vector<Data>& Entries() const noexcept { return _data; }

    // Registers the "TilesetOffset" configuration asset type: {"type": "TilesetOffset",
    // "_data": [{"tileset": "<name>", "offset": <int>}, ...]}.
    static void RegisterAssetType();

private:
    std::vector<Data> _data;
};

}  // namespace Orvane
