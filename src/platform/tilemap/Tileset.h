#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A set of tile images that layers draw from, identified by name. Tiles of several tilesets share
// one id space: the tileset covers the global ids FirstId() to FirstId() + TileCount() - 1, and
// a layer word holding local id n stands for tile id Offset() + n. Immutable once made, so layers
// and copied tile maps share one instance (std::shared_ptr<const Tileset>).
class Tileset {
public:
    // firstId >= 1 (Tiled's "firstgid"); tileCount from 0 to TileCodec::MaxTileId + 1.
    // Throws std::invalid_argument otherwise.
    Tileset(std::string name, int firstId, int tileCount);

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] int FirstId() const noexcept { return _firstId; }
    [[nodiscard]] int TileCount() const noexcept { return _tileCount; }
    // The tileset offset: added to a word's local tile id to give the tile id that levels use.
    [[nodiscard]] int Offset() const noexcept { return _firstId - 1; }
    [[nodiscard]] bool ContainsGlobalId(std::int64_t globalId) const noexcept {
        return globalId >= _firstId && globalId < std::int64_t{_firstId} + _tileCount;
    }

private:
    std::string _name;
    int _firstId;
    int _tileCount;
};

}  // namespace engine
