/*
 * Packs a map cell's fields into one 32-bit word and takes them out again. For a cell that is not
 * empty and has ids in range, Decode gives back what Encode was given. The Encode that takes
 * separate arguments only fills a field set and passes it on, so the range checks stand in one
 * place.
 */
#include "platform/tilemap/TileCodec.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine {

TileFields TileCodec::Decode(TileWord word) noexcept {
    // Brush and flag bits of an empty word are dropped: 0x0002FFFF decodes as empty and encodes
    // again as 0xFFFFFFFF.
    if (IsEmpty(word)) {
        return TileFields{.tileId = -1, .brushId = -1, .empty = true};
    }
    return TileFields{.tileId = static_cast<int>(word & TileIdMask),
                      .brushId = static_cast<int>((word >> BrushShift) & BrushMask),
                      .flipX = (word & FlipXBit) != 0,
                      .flipY = (word & FlipYBit) != 0,
                      .rotate90 = (word & Rotate90Bit) != 0,
                      .empty = false};
}

TileWord TileCodec::Encode(const TileFields& fields) {
    if (fields.empty) {
        return EmptyTileWord;
    }
    if (fields.tileId < 0 || fields.tileId > MaxTileId) {
        throw std::out_of_range(
            fmt::format("TileCodec::Encode: tile id {} is outside 0 to {}; use an empty "
                        "field set for an empty cell",
                        fields.tileId, MaxTileId));
    }
    if (fields.brushId < 0 || fields.brushId > MaxBrushId) {
        throw std::out_of_range(
            fmt::format("TileCodec::Encode: brush id {} is outside 0 to {}", fields.brushId, MaxBrushId));
    }
    // Both ids are in range here, so neither can spill into the other's bits. Tile 5 with brush 2
    // gives 0x00020005, and flipX makes that 0x80020005.
    TileWord word = static_cast<TileWord>(fields.tileId) | (static_cast<TileWord>(fields.brushId) << BrushShift);
    if (fields.flipX) {
        word |= FlipXBit;
    }
    if (fields.flipY) {
        word |= FlipYBit;
    }
    if (fields.rotate90) {
        word |= Rotate90Bit;
    }
    return word;
}

TileWord TileCodec::Encode(int tileId, int brushId, bool flipX, bool flipY, bool rotate90) {
    return Encode(TileFields{
        .tileId = tileId, .brushId = brushId, .flipX = flipX, .flipY = flipY, .rotate90 = rotate90, .empty = false});
}

}  // namespace engine
