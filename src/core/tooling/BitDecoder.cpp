#include "core/tooling/BitDecoder.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "core/tooling/BitEncoder.h"

namespace Orvane {

namespace {

// Splits off the low size bits of value: answers them and leaves the rest in value, shifted down
// arithmetically. A size at or past the width takes everything and leaves the sign fill, where a
// plain shift by the width would be undefined.
template <class S>
S TakeBits(S& value, int size) {
    using U = std::make_unsigned_t<S>;
    constexpr int width = std::numeric_limits<U>::digits;
    const int bits = std::clamp(size, 0, width);
    if (bits >= width) {
        const S field = value;
        value = value < 0 ? S{-1} : S{0};
        return field;
    }
    const U mask = (U{1} << bits) - U{1};
    const S field = static_cast<S>(static_cast<U>(value) & mask);
    value = static_cast<S>(value >> bits);
    return field;
}

}  // namespace

// ---- IntBitDecoder ----

std::int32_t IntBitDecoder::Take(int size) { return TakeBits(_value, size); }

bool IntBitDecoder::PopBoolean() { return Take(1) != 0; }

std::int32_t IntBitDecoder::PopInt(int size) { return Take(size); }

float IntBitDecoder::PopFloat(int precision, int size) {
    return static_cast<float>(Take(size)) / Internal::PowerOfTen(precision);
}

// ---- LongBitDecoder ----

std::int64_t LongBitDecoder::Take(int size) { return TakeBits(_value, size); }

bool LongBitDecoder::PopBoolean() { return Take(1) != 0; }

std::int32_t LongBitDecoder::PopInt(int size) {
    // The low 32 bits of the field (modular narrowing).
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(Take(size))));
}

float LongBitDecoder::PopFloat(int precision, int size) {
    return static_cast<float>(Take(size)) / Internal::PowerOfTen(precision);
}

}  // namespace Orvane
