#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// A rectangle of grid cells: lower-left cell (x, y) and a size in cells. Rows count upwards, so
// y is the lowest row. A size of 0 on either axis means the rectangle holds no cell; its origin
// is still kept. Valid bounds never reach past the int range: x + width - 1 fits in an int.
struct CellBounds {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // Inclusive lowest and highest column and row. For empty bounds MaxX() < MinX().
    [[nodiscard]] constexpr int MinX() const noexcept { return x; }
    [[nodiscard]] constexpr int MinY() const noexcept { return y; }
    [[nodiscard]] constexpr int MaxX() const noexcept { return static_cast<int>(std::int64_t{x} + width - 1); }
    [[nodiscard]] constexpr int MaxY() const noexcept { return static_cast<int>(std::int64_t{y} + height - 1); }

    [[nodiscard]] constexpr bool IsEmpty() const noexcept { return width <= 0 || height <= 0; }
    [[nodiscard]] constexpr std::int64_t CellCount() const noexcept {
        return IsEmpty() ? 0 : std::int64_t{width} * height;
    }
    [[nodiscard]] constexpr bool Contains(int cellX, int cellY) const noexcept {
        return !IsEmpty() && cellX >= x && cellY >= y && std::int64_t{cellX} < std::int64_t{x} + width &&
               std::int64_t{cellY} < std::int64_t{y} + height;
    }

    friend constexpr bool operator==(const CellBounds&, const CellBounds&) = default;
};

}  // namespace engine
