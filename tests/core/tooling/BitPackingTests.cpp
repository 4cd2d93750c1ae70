/*
 * Pins the bit layout that the 32-bit and 64-bit encoders and decoders share. Fields are pushed
 * from bit 0 upwards and must be popped in the same order with the same sizes, because the word
 * holds no description of itself. Floats travel as whole numbers scaled by a power of ten. The
 * round-trip tests walk through the field widths, and the later ones fix what happens at the
 * edges: negative or too wide values, a full word, sizes below zero and floats out of range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/tooling/BitDecoder.h"
#include "core/tooling/BitEncoder.h"

namespace {

using Orvane::IntBitDecoder;
using Orvane::IntBitEncoder;
using Orvane::LongBitDecoder;
using Orvane::LongBitEncoder;

TEST(BitPacking, MixedFieldsPackLowBitsFirstAndReadBack) {
    IntBitEncoder encoder;
    // Push returns the encoder through its interface. The address check shows that the chain keeps
    // writing to the same object and not to a copy.
    Orvane::IBitEncoder<std::int32_t>& chained = encoder.Push(true).Push(5, 3).Push(1.25f, 2, 7);
    EXPECT_EQ(&chained, &encoder);
    // The flag takes bit 0, the 5 takes bits 1 to 3, and 1.25 with two decimals becomes 125 from
    // bit 4 on: 1 + 10 + 2000 = 2011, the number the 64-bit encoder must give too.
    EXPECT_EQ(encoder.Value(), 1 + (5 << 1) + (125 << 4));

    IntBitDecoder decoder(encoder.Value());
    EXPECT_TRUE(decoder.PopBoolean());
    EXPECT_EQ(decoder.PopInt(3), 5);
    EXPECT_FLOAT_EQ(decoder.PopFloat(2, 7), 1.25f);
    // Eleven bits have been popped by now; what lies above them reads as zero.
    EXPECT_EQ(decoder.PopInt(8), 0);

    LongBitEncoder wide;
    wide.Push(true).Push(5, 3).Push(1.25f, 2, 7);
    EXPECT_EQ(wide.Value(), 2011);
    LongBitDecoder wideDecoder(wide.Value());
    EXPECT_TRUE(wideDecoder.PopBoolean());
    EXPECT_EQ(wideDecoder.PopInt(3), 5);
    EXPECT_FLOAT_EQ(wideDecoder.PopFloat(2, 7), 1.25f);
}

// Every field width, at an offset and with a marker after it, so a field that spills into its
// neighbours or a shift by the width shows.
TEST(BitPacking, IntFieldsRoundTripAtEveryWidth) {
    for (int width = 1; width <= 32; ++width) {
        SCOPED_TRACE(width);
        // Shifting a 32-bit number by 32 is undefined, so the full width gets its mask written
        // out.
        const std::uint32_t all = width == 32 ? 0xFFFFFFFFu : (1u << width) - 1u;
        // Zero, the lowest bit, all bits, and a mixed pattern cut to the width, for example 0xA5
        // at width 8. At width 32 the last two are negative numbers.
        const std::int32_t values[] = {0, 1, static_cast<std::int32_t>(all),
                                       static_cast<std::int32_t>(0xA5A5A5A5u & all)};
        for (std::int32_t value : values) {
            // 32-bit word: as many leading bits as fit before the field, then one marker bit if room.
            const int offset = std::min(3, 32 - width);
            IntBitEncoder encoder;
            // The marker is pushed even when the word is full, as at width 29 with offset 3. It is
            // then dropped, which is why it is read back only if there was room.
            encoder.Push(0b101 & ((1 << offset) - 1), offset).Push(value, width).Push(true);
            IntBitDecoder decoder(encoder.Value());
            EXPECT_EQ(decoder.PopInt(offset), 0b101 & ((1 << offset) - 1));
            EXPECT_EQ(decoder.PopInt(width), value);
            if (offset + width < 32) {
                EXPECT_TRUE(decoder.PopBoolean());
            }

            LongBitEncoder wide;
            // At most 3 + 32 + 1 = 36 bits, so the 64-bit word needs no special cases.
            wide.Push(0b101, 3).Push(value, width).Push(true);
            LongBitDecoder wideDecoder(wide.Value());
            EXPECT_EQ(wideDecoder.PopInt(3), 0b101);
            EXPECT_EQ(wideDecoder.PopInt(width), value);
            EXPECT_TRUE(wideDecoder.PopBoolean());
        }
    }
}

TEST(BitPacking, LongFieldsRoundTripAtEveryWidth) {
    for (int width = 1; width <= 64; ++width) {
        SCOPED_TRACE(width);
        const std::uint64_t all = width == 64 ? ~0ull : (1ull << width) - 1ull;
        const std::uint64_t patterns[] = {0, 1, all, 0xA5A5A5A5C3C3C3C3ull & all};
        for (std::uint64_t pattern : patterns) {
            const auto value = static_cast<std::int64_t>(pattern);
            const int offset = std::min(2, 64 - width);
            LongBitEncoder encoder;
            encoder.Push(std::int64_t{0b10} & ((1 << offset) - 1), offset).Push(value, width);
            if (offset + width < 64) {
                encoder.Push(true);
            }
            LongBitDecoder decoder(encoder.Value());
            EXPECT_EQ(decoder.PopInt(offset), 0b10 & ((1 << offset) - 1));
            // A decoder answers 32 bits at a time: read the field in two halves.
            const int low = std::min(width, 32);
            // The cast to unsigned comes before widening. Otherwise a half with its top bit set
            // would spread its sign over the upper 32 bits.
            const auto lowBits = static_cast<std::uint32_t>(decoder.PopInt(low));
            const auto highBits = width > 32 ? static_cast<std::uint32_t>(decoder.PopInt(width - 32)) : 0u;
            EXPECT_EQ(static_cast<std::uint64_t>(lowBits) | (static_cast<std::uint64_t>(highBits) << 32), pattern);
            if (offset + width < 64) {
                EXPECT_TRUE(decoder.PopBoolean());
            }
        }
    }
}

TEST(BitPacking, FixedPointRoundTripsAtEveryWidth) {
    // 2.5 with one decimal is stored as 25, which needs five bits, so it fits from the first width
    // on.
    for (int width = 8; width <= 32; ++width) {
        SCOPED_TRACE(width);
        IntBitEncoder encoder;
        encoder.Push(2.5f, 1, width);
        EXPECT_FLOAT_EQ(IntBitDecoder(encoder.Value()).PopFloat(1, width), 2.5f);
        LongBitEncoder wide;
        wide.Push(2.5f, 1, width).Push(true);
        LongBitDecoder wideDecoder(wide.Value());
        EXPECT_FLOAT_EQ(wideDecoder.PopFloat(1, width), 2.5f);
        EXPECT_TRUE(wideDecoder.PopBoolean());
    }
    // A negative number reads back only from a field that covers the whole word.
    IntBitEncoder negative;
    // -1.25 becomes -125, whose upper bits are all ones. A narrower field would drop them on
    // reading and return a positive number.
    negative.Push(-1.25f, 2, 32);
    EXPECT_FLOAT_EQ(IntBitDecoder(negative.Value()).PopFloat(2, 32), -1.25f);
    LongBitEncoder wideNegative;
    wideNegative.Push(-1.25f, 2, 64);
    EXPECT_FLOAT_EQ(LongBitDecoder(wideNegative.Value()).PopFloat(2, 64), -1.25f);
}

TEST(BitPacking, NegativeAndTooWideValuesSetHigherBits) {
    // The constructor argument is the bit position to start at. -1 shifted by 3 sets bits 3 to 31,
    // not just the four of the field: the size moves the position but does not mask the value.
    IntBitEncoder encoder(3);
    encoder.Push(-1, 4);
    EXPECT_EQ(static_cast<std::uint32_t>(encoder.Value()), 0xFFFFFFF8u);

    // The 64-bit encoder widens a 32-bit value with its sign.
    LongBitEncoder wide(3);
    wide.Push(-1, 4);
    EXPECT_EQ(static_cast<std::uint64_t>(wide.Value()), 0xFFFFFFFFFFFFFFF8ull);

    IntBitEncoder tooWide;
    // 9 is 0b1001, and bit 3 stays set although the field has three bits. A field pushed next
    // would start on that same bit, so callers must keep values within the size.
    tooWide.Push(9, 3);
    EXPECT_EQ(tooWide.Value(), 9);
}

TEST(BitPacking, ThirtyTwoBitEncoderPacksTheLowBitsOfAWideValue) {
    IntBitEncoder encoder(1);
    // The low 32 bits are 5, which lands at bit 1 and gives 10. The part above bit 31 is discarded
    // before the shift.
    encoder.Push(std::int64_t{0x700000005}, 3);
    EXPECT_EQ(encoder.Value(), 5 << 1);

    IntBitEncoder top(28);
    top.Push(std::int64_t{-1}, 4);
    EXPECT_EQ(static_cast<std::uint32_t>(top.Value()), 0xF0000000u);
}

TEST(BitPacking, SizesAndPositionsAtOrPastTheWidthNeverWrap) {
    // A full-width pop takes the whole value and leaves the sign fill.
    IntBitDecoder decoder(-6);
    EXPECT_EQ(decoder.PopInt(32), -6);
    EXPECT_EQ(decoder.PopInt(4), 0xF);
    EXPECT_TRUE(decoder.PopBoolean());
    // Size 40 acts like 32 here. The number is positive, so the fill left behind is zeros where
    // the negative one above left ones.
    IntBitDecoder positive(0x7000000F);
    EXPECT_EQ(positive.PopInt(40), 0x7000000F);
    EXPECT_EQ(positive.PopInt(8), 0);
    LongBitDecoder wide(-2);
    EXPECT_EQ(wide.PopInt(64), -2);
    EXPECT_EQ(wide.PopInt(70), -1);
    EXPECT_TRUE(wide.PopBoolean());

    // Once the word is full, further fields are dropped instead of wrapping to bit 0.
    IntBitEncoder full;
    full.Push(5, 40).Push(true).Push(3, 2);
    EXPECT_EQ(full.Value(), 5);
    IntBitEncoder atTop(32);
    atTop.Push(true);
    EXPECT_EQ(atTop.Value(), 0);
    LongBitEncoder wideFull(64);
    wideFull.Push(std::int64_t{1}, 1);
    EXPECT_EQ(wideFull.Value(), 0);
    IntBitEncoder pastTop(100);
    pastTop.Push(true);
    EXPECT_EQ(pastTop.Value(), 0);

    // Negative sizes and positions count as 0.
    IntBitEncoder negative(-4);
    // The first push has size 0 after clamping: it sets bit 0 but does not advance. The flag then
    // writes the same bit, and the result is 1 and not 2.
    negative.Push(1, -3).Push(true);
    EXPECT_EQ(negative.Value(), 1);
    IntBitDecoder noBits(7);
    // Takes nothing from the word, as the next pop still finds all three bits.
    EXPECT_EQ(noBits.PopInt(-1), 0);
    EXPECT_EQ(noBits.PopInt(3), 7);
}

TEST(BitPacking, FixedPointOutOfRangeSaturates) {
    struct Case {
        float value;
        int precision;
        std::int32_t expected;
    };
    // The limits apply after scaling: 1.0 with 60 decimals saturates although the number itself is
    // small. NaN gives 0, -2.75 is cut towards zero to -2, and a precision of -2 divides by 100,
    // so 125 becomes 1.
    const Case cases[] = {
        {3.0e9f, 0, std::numeric_limits<std::int32_t>::max()},
        {-3.0e9f, 0, std::numeric_limits<std::int32_t>::min()},
        {1.0e30f, 2, std::numeric_limits<std::int32_t>::max()},
        {std::numeric_limits<float>::infinity(), 0, std::numeric_limits<std::int32_t>::max()},
        {-std::numeric_limits<float>::infinity(), 0, std::numeric_limits<std::int32_t>::min()},
        {std::nanf(""), 2, 0},
        {1.0f, 60, std::numeric_limits<std::int32_t>::max()},
        {-2.75f, 0, -2},
        {125.0f, -2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        IntBitEncoder encoder;
        // A 32-bit field from position 0 makes the encoder's value the converted number itself,
        // sign included.
        encoder.Push(c.value, c.precision, 32);
        EXPECT_EQ(encoder.Value(), c.expected);
    }
}

}  // namespace
