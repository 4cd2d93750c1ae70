#pragma once

#include <cstdint>

namespace Orvane {

// Reads back what an IBitEncoder packed, in the same order, consuming bits from the low end.
// Shifts are arithmetic: the sign bit is copied in from the top, so a value whose top bit is set
// reads as all ones once its bits run out.
class IBitDecoder {
public:
    virtual ~IBitDecoder() = default;

    // Bit 0; then one bit is consumed.
    virtual bool PopBoolean() = 0;
    // The low size bits (all of them for a size at or past the width; none below 0), then size
    // bits are consumed. The 64-bit decoder answers the low 32 bits of the field.
    virtual std::int32_t PopInt(int size) = 0;
    // The field of PopInt(size) divided by 10^precision (32-bit float); consumes as PopInt.
    virtual float PopFloat(int precision, int size) = 0;
};

class IntBitDecoder final : public IBitDecoder {
public:
    explicit IntBitDecoder(std::int32_t value) : _value(value) {}

    bool PopBoolean() override;
    std::int32_t PopInt(int size) override;
    float PopFloat(int precision, int size) override;

private:
    std::int32_t Take(int size);

    std::int32_t _value;
};

class LongBitDecoder final : public IBitDecoder {
public:
    explicit LongBitDecoder(std::int64_t value) : _value(value) {}

    bool PopBoolean() override;
    std::int32_t PopInt(int size) override;
    // The whole field (up to 64 bits) is converted to float, not only its low 32 bits.
    float PopFloat(int precision, int size) override;

private:
    std::int64_t Take(int size);

    std::int64_t _value;
};

}  // namespace Orvane
