#pragma once

#include <cstdint>

namespace Orvane {

// Packs booleans, integers and fixed-point numbers into one integer of T (32 or 64 bits), least
// significant bits first. Every Push answers the encoder, so calls chain:
//
//   IntBitEncoder encoder;
//   encoder.Push(true).Push(5, 3).Push(1.25f, 2, 7);   // Value() == 2011
//
// Values are not cut to their size: a negative or too wide value also sets the bits above its
// field, so fields that may hold one must be pushed last. Bits that would land at or past the top
// of T are dropped, and once the position reaches the width further pushes change nothing.
template <class T>
class IBitEncoder {
public:
    virtual ~IBitEncoder() = default;

    // The packed integer.
    [[nodiscard]] virtual T Value() const = 0;
    // One bit.
    virtual IBitEncoder& Push(bool value) = 0;
    // value shifted to the current position; the position then moves by size bits. A size below 0
    // counts as 0 and one above the width as the width.
    virtual IBitEncoder& Push(std::int32_t value, int size) = 0;
    virtual IBitEncoder& Push(std::int64_t value, int size) = 0;
    // value times 10^precision (32-bit float arithmetic), truncated toward zero to a 32-bit
    // integer, then as Push(int, size). Out-of-range products saturate at the int limits and NaN
    // packs as 0.
    virtual IBitEncoder& Push(float value, int precision, int size) = 0;
};

// A 32-bit encoder. Push(int64_t) packs the value's low 32 bits like Push(int32_t): the higher
// bits could never land inside the word anyway.
class IntBitEncoder final : public IBitEncoder<std::int32_t> {
public:
    // Starts writing at bit position (clamped to 0 .. 32).
    explicit IntBitEncoder(int position = 0);

    [[nodiscard]] std::int32_t Value() const override { return _value; }
    void SetValue(std::int32_t value) { _value = value; }

    IntBitEncoder& Push(bool value) override;
    IntBitEncoder& Push(std::int32_t value, int size) override;
    IntBitEncoder& Push(std::int64_t value, int size) override;
    IntBitEncoder& Push(float value, int precision, int size) override;

private:
    int _position;
    std::int32_t _value = 0;
};

// A 64-bit encoder; Push(int32_t) widens the value with its sign first.
class LongBitEncoder final : public IBitEncoder<std::int64_t> {
public:
    // Starts writing at bit position (clamped to 0 .. 64).
    explicit LongBitEncoder(int position = 0);

    [[nodiscard]] std::int64_t Value() const override { return _value; }
    void SetValue(std::int64_t value) { _value = value; }

    LongBitEncoder& Push(bool value) override;
    LongBitEncoder& Push(std::int32_t value, int size) override;
    LongBitEncoder& Push(std::int64_t value, int size) override;
    LongBitEncoder& Push(float value, int precision, int size) override;

private:
    int _position;
    std::int64_t _value = 0;
};

namespace Internal {
// f * 10^precision in 32-bit float arithmetic, truncated toward zero and saturated to int32 (NaN: 0).
[[nodiscard]] std::int32_t ToFixedPoint(float value, int precision);
// 10^precision as a 32-bit float.
[[nodiscard]] float PowerOfTen(int precision);
}  // namespace Internal

}  // namespace Orvane
