/*
 * Lists the cells a point can move to next, judged by which of its coordinates are whole: a point
 * on the grid has four ways to go, one on a grid line two, any other none. The array form does the
 * work and the vector form wraps it.
 */
#include "gameplay/enemies/strategies/PathUtils.h"

#include <cmath>

namespace App {
namespace {

// There is no tolerance: 4.999 is not whole, so a caller must land exactly on the grid.
bool IsWhole(float value) { return std::isfinite(value) && std::floor(value) == value; }

}  // namespace

std::vector<std::pair<Orvane::Cell, Orvane::Cell>> PathUtils::FindSurroundPositions(engine::Vector2 position) {
    SurroundPositions found;
    const std::size_t count = FindSurroundPositions(position, found);
    // Entries past count were never filled in.
    return {found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::size_t PathUtils::FindSurroundPositions(engine::Vector2 position, SurroundPositions& found) {
    const bool wholeX = IsWhole(position.x);
    const bool wholeY = IsWhole(position.y);
    constexpr Orvane::Cell up{0, 1};
    constexpr Orvane::Cell down{0, -1};
    constexpr Orvane::Cell right{1, 0};
    constexpr Orvane::Cell left{-1, 0};
    // Coordinates of a map lie far inside the int range; anything else has no cells.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || std::fabs(position.x) > 1e6f ||
        std::fabs(position.y) > 1e6f) {
        return 0;
    }
    const auto floorX = static_cast<std::int32_t>(std::floor(position.x));
    const auto ceilX = static_cast<std::int32_t>(std::ceil(position.x));
    const auto floorY = static_cast<std::int32_t>(std::floor(position.y));
    const auto ceilY = static_cast<std::int32_t>(std::ceil(position.y));
    if (wholeX && wholeY) {
        const Orvane::Cell c{floorX, floorY};
        found = {{{c + up, up}, {c + down, down}, {c + right, right}, {c + left, left}}};
        return 4;
    }
    // On a vertical grid line: (5, 5.25) gives (5, 5) below and (5, 6) above, the two ends of the
    // stretch it stands on.
    if (wholeX) {
        found[0] = {{floorX, floorY}, down};
        found[1] = {{floorX, ceilY}, up};
        return 2;
    }
    if (wholeY) {
        found[0] = {{floorX, floorY}, left};
        found[1] = {{ceilX, floorY}, right};
        return 2;
    }
    return 0;
}

std::vector<Orvane::Cell> PathUtils::FindFourWayPositions(int x, int y) {
    return {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
}

}  // namespace App
