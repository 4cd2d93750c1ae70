#include "core/tooling/BitEncoder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvane {

namespace {

template <class U>
constexpr int WidthOf = std::numeric_limits<U>::digits;

// bits moved up to position; bits that would pass the top are dropped, so a position at or past
// the width adds nothing (a plain shift by the width would be undefined).
template <class U>
U ShiftedTo(U bits, int position) {
    return position >= WidthOf<U> ? U{0} : static_cast<U>(bits << position);
}

template <class U>
int Advanced(int position, int size) {
    return std::min(WidthOf<U>, position + std::clamp(size, 0, WidthOf<U>));
}

}  // namespace

namespace Internal {

float PowerOfTen(int precision) { return static_cast<float>(std::pow(10.0, precision)); }

std::int32_t ToFixedPoint(float value, int precision) {
    const float scaled = value * PowerOfTen(precision);
    if (std::isnan(scaled)) {
        return 0;
    }
    // 2^31 is exact as a float; every float below it and above -2^31 - 1 truncates into range.
    constexpr float limit = 2147483648.0f;
    if (scaled >= limit) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (scaled <= -limit) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(scaled);
}

}  // namespace Internal

// ---- IntBitEncoder ----

IntBitEncoder::IntBitEncoder(int position) : _position(std::clamp(position, 0, 32)) {}

IntBitEncoder& IntBitEncoder::Push(bool value) { return Push(static_cast<std::int32_t>(value ? 1 : 0), 1); }

IntBitEncoder& IntBitEncoder::Push(std::int32_t value, int size) {
    const auto bits = static_cast<std::uint32_t>(_value) | ShiftedTo(static_cast<std::uint32_t>(value), _position);
    _value = static_cast<std::int32_t>(bits);
    _position = Advanced<std::uint32_t>(_position, size);
    return *this;
}

IntBitEncoder& IntBitEncoder::Push(std::int64_t value, int size) {
    // Only the low 32 bits can land inside the word, whatever the position.
    return Push(static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value))), size);
}

IntBitEncoder& IntBitEncoder::Push(float value, int precision, int size) {
    return Push(Internal::ToFixedPoint(value, precision), size);
}

// ---- LongBitEncoder ----

LongBitEncoder::LongBitEncoder(int position) : _position(std::clamp(position, 0, 64)) {}

LongBitEncoder& LongBitEncoder::Push(bool value) { return Push(static_cast<std::int64_t>(value ? 1 : 0), 1); }

LongBitEncoder& LongBitEncoder::Push(std::int32_t value, int size) {
    return Push(static_cast<std::int64_t>(value), size);
}

LongBitEncoder& LongBitEncoder::Push(std::int64_t value, int size) {
    const auto bits = static_cast<std::uint64_t>(_value) | ShiftedTo(static_cast<std::uint64_t>(value), _position);
    _value = static_cast<std::int64_t>(bits);
    _position = Advanced<std::uint64_t>(_position, size);
    return *this;
}

LongBitEncoder& LongBitEncoder::Push(float value, int precision, int size) {
    return Push(Internal::ToFixedPoint(value, precision), size);
}

}  // namespace Orvane
