/*
 * Checks how a tile id, a brush id and three orientation flags are packed into one word and read
 * back. Encode and Decode are tested as inverses, and the single-field getters must agree with
 * Decode on the same word. Empty cells and out-of-range fields are the two exceptions to the round
 * trip.
 */
#include "platform/tilemap/TileCodec.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

using engine::EmptyTileWord;
using engine::TileCodec;
using engine::TileFields;

TEST(TileCodec, RoundTripsEveryFlagCombinationAndKeepsFieldsApart) {
    std::set<engine::TileWord> seen;
    for (int tileId : {0, 1, 365, TileCodec::MaxTileId}) {
        for (int brushId : {0, 7, TileCodec::MaxBrushId}) {
            // Bits 0, 1 and 2 of the counter stand for flipX, flipY and rotate90, so 5 means flipX
            // with rotate90.
            for (int flags = 0; flags < 8; ++flags) {
                const TileFields fields{.tileId = tileId,
                                        .brushId = brushId,
                                        .flipX = (flags & 1) != 0,
                                        .flipY = (flags & 2) != 0,
                                        .rotate90 = (flags & 4) != 0};
                const engine::TileWord word = TileCodec::Encode(fields);
                EXPECT_EQ(TileCodec::Decode(word), fields) << "word " << std::hex << word;
                EXPECT_FALSE(TileCodec::IsEmpty(word));
                EXPECT_EQ(TileCodec::GetTileId(word), tileId);
                EXPECT_EQ(TileCodec::GetBrushId(word), brushId);
                EXPECT_EQ(TileCodec::IsFlippedX(word), fields.flipX);
                EXPECT_EQ(TileCodec::IsFlippedY(word), fields.flipY);
                EXPECT_EQ(TileCodec::IsRotated90(word), fields.rotate90);
                // Four tile ids, three brush ids and eight flag sets give 96 words. An insert that
                // finds its word already present means that two fields overlap in the packing.
                EXPECT_TRUE(seen.insert(word).second) << "two field sets share word " << std::hex << word;
            }
        }
    }
}

TEST(TileCodec, EmptyWords) {
    const TileFields empty = TileCodec::Decode(EmptyTileWord);
    EXPECT_EQ(empty, (TileFields{.tileId = -1, .brushId = -1, .empty = true}));
    // The empty flag wins over the other fields: tile 12 and its flip are dropped.
    EXPECT_EQ(TileCodec::Encode(TileFields{.tileId = 12, .flipX = true, .empty = true}), EmptyTileWord);
    // The reserved id marks a cell empty whatever the other bits say.
    EXPECT_TRUE(TileCodec::IsEmpty(0x0000FFFFu));
    // The top bit is set as well here, yet the getters report no tile and no flip, because the
    // reserved low 16 bits are looked at first.
    EXPECT_EQ(TileCodec::GetTileId(0x8000FFFFu), -1);
    EXPECT_FALSE(TileCodec::IsFlippedX(0x8000FFFFu));
    // Zero is an ordinary word, so zero-filled memory does not read as empty cells.
    EXPECT_FALSE(TileCodec::IsEmpty(0u));
}

// Both ids are tried one step beyond each end of their range. A tile id of -1 is refused here
// because the empty flag is not set.
TEST(TileCodec, RefusesFieldsOutsideTheirRange) {
    const TileFields cases[] = {
        {.tileId = -1}, {.tileId = TileCodec::MaxTileId + 1}, {.brushId = -1}, {.brushId = TileCodec::MaxBrushId + 1}};
    for (const TileFields& fields : cases) {
        EXPECT_THROW((void)TileCodec::Encode(fields), std::out_of_range)
            << "tile " << fields.tileId << " brush " << fields.brushId;
    }
}

}  // namespace
