#pragma once

#include <cstdint>
#include <functional>

namespace Orvane {

// A grid cell: one cell is one world unit. Arithmetic is on 32-bit signed values; callers keep
// coordinates far from the limits (maps are a few dozen cells wide).
struct Cell {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend constexpr bool operator==(const Cell&, const Cell&) = default;
    friend constexpr Cell operator+(Cell a, Cell b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Cell operator-(Cell a, Cell b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Cell operator*(Cell a, std::int32_t k) { return {a.x * k, a.y * k}; }
};

}  // namespace Orvane

template <>
struct std::hash<Orvane::Cell> {
    std::size_t operator()(const Orvane::Cell& c) const noexcept {
        return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x)) << 32) |
                                          static_cast<std::uint32_t>(c.y));
    }
};
