/*
 * Checks a tileset's id range once, at construction, so that later id arithmetic stays within int.
 */
#include "platform/tilemap/Tileset.h"

#include "platform/tilemap/TileCodec.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>
#include <utility>

namespace engine {

Tileset::Tileset(std::string name, int firstId, int tileCount)
    : _name(std::move(name)), _firstId(firstId), _tileCount(tileCount) {
    if (firstId < 1) {
        throw std::invalid_argument(fmt::format("Tileset '{}': first id {} must be at least 1", _name, firstId));
    }
    // Local ids start at 0, so MaxTileId + 1 is the largest count a word can address.
    if (tileCount < 0 || tileCount > TileCodec::MaxTileId + 1) {
        throw std::invalid_argument(
            fmt::format("Tileset '{}': tile count {} is outside 0 to {}", _name, tileCount, TileCodec::MaxTileId + 1));
    }
    // Tests the last id: a first id at the int maximum allows one tile but not two.
    if (std::int64_t{firstId} + tileCount - 1 > std::numeric_limits<int>::max()) {
        throw std::invalid_argument(
            fmt::format("Tileset '{}': ids from {} for {} tiles leave the int range", _name, firstId, tileCount));
    }
}

}  // namespace engine
