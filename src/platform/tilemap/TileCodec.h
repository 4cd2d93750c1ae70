#pragma once

#include <cstdint>

namespace engine {

// One cell of a tile-map layer packed into 32 bits. All bits set means the cell holds nothing.
using TileWord = std::uint32_t;
inline constexpr TileWord EmptyTileWord = 0xFFFFFFFFu;

// The fields a tile word carries. As a decoding result of an empty word: tileId and brushId are
// -1, the flags false and empty true. As an input to Encode, a set `empty` makes the empty word
// and the other fields are ignored. Callers may keep one and reuse it as a word builder.
struct TileFields {
    int tileId = 0;
    int brushId = 0;
    bool flipX = false;     // mirrored left-right
    bool flipY = false;     // mirrored top-bottom
    bool rotate90 = false;  // a quarter turn clockwise, applied before the flips
    bool empty = false;

    friend constexpr bool operator==(const TileFields&, const TileFields&) = default;
};

// The codec between tile words and their fields. Bit layout, most significant first:
//   bit 31       flip X
//   bit 30       flip Y
//   bit 29       rotate 90
//   bits 16..28  brush id, 0 to MaxBrushId
//   bits 0..15   tile id, 0 to MaxTileId; the all-ones id (0xFFFF) marks the cell empty whatever
//                the other bits hold, so the all-ones word is empty and no tile encodes to it.
// The tile id is the layer-local id; a layer's tileset offset is added on top by whoever reads it.
class TileCodec {
public:
    static constexpr int MaxTileId = 0xFFFE;
    static constexpr int MaxBrushId = 0x1FFF;

    [[nodiscard]] static constexpr bool IsEmpty(TileWord word) noexcept { return (word & TileIdMask) == TileIdMask; }
    // Each accessor answers the empty-word value (-1 or false) for an empty word.
    [[nodiscard]] static constexpr int GetTileId(TileWord word) noexcept {
        return IsEmpty(word) ? -1 : static_cast<int>(word & TileIdMask);
    }
    [[nodiscard]] static constexpr int GetBrushId(TileWord word) noexcept {
        return IsEmpty(word) ? -1 : static_cast<int>((word >> BrushShift) & BrushMask);
    }
    [[nodiscard]] static constexpr bool IsFlippedX(TileWord word) noexcept {
        return !IsEmpty(word) && (word & FlipXBit) != 0;
    }
    [[nodiscard]] static constexpr bool IsFlippedY(TileWord word) noexcept {
        return !IsEmpty(word) && (word & FlipYBit) != 0;
    }
    [[nodiscard]] static constexpr bool IsRotated90(TileWord word) noexcept {
        return !IsEmpty(word) && (word & Rotate90Bit) != 0;
    }

    [[nodiscard]] static TileFields Decode(TileWord word) noexcept;

    // Throws std::out_of_range when a non-empty field set has a tile id outside 0..MaxTileId or a
    // brush id outside 0..MaxBrushId.
    [[nodiscard]] static TileWord Encode(const TileFields& fields);
    [[nodiscard]] static TileWord Encode(int tileId, int brushId = 0, bool flipX = false, bool flipY = false,
                                         bool rotate90 = false);

private:
    static constexpr TileWord TileIdMask = 0xFFFFu;
    static constexpr int BrushShift = 16;
    static constexpr TileWord BrushMask = 0x1FFFu;
    static constexpr TileWord Rotate90Bit = 1u << 29;
    static constexpr TileWord FlipYBit = 1u << 30;
    static constexpr TileWord FlipXBit = 1u << 31;
};

}  // namespace engine
