#include "gameplay/enemies/strategies/PathUtils.h"

#include <cmath>

namespace App {
namespace {

bool IsWhole(float value) { return std::isfinite(value) && std::floor(value) == value; }

}  // namespace

std::vector<std::pair<Orvane::Cell, Orvane::Cell>> PathUtils::FindSurroundPositions(engine::Vector2 position) {
    const bool wholeX = IsWhole(position.x);
    const bool wholeY = IsWhole(position.y);
    constexpr Orvane::Cell up{0, 1};
    constexpr Orvane::Cell down{0, -1};
    constexpr Orvane::Cell right{1, 0};
    constexpr Orvane::Cell left{-1, 0};
    // Coordinates of a map lie far inside the int range; anything else has no cells.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || std::fabs(position.x) > 1e6f ||
        std::fabs(position.y) > 1e6f) {
        return {};
    }
    const auto floorX = static_cast<std::int32_t>(std::floor(position.x));
    const auto ceilX = static_cast<std::int32_t>(std::ceil(position.x));
    const auto floorY = static_cast<std::int32_t>(std::floor(position.y));
    const auto ceilY = static_cast<std::int32_t>(std::ceil(position.y));
    if (wholeX && wholeY) {
        const Orvane::Cell c{floorX, floorY};
        return {{c + up, up}, {c + down, down}, {c + right, right}, {c + left, left}};
    }
    if (wholeX) {
        return {{{floorX, floorY}, down}, {{floorX, ceilY}, up}};
    }
    if (wholeY) {
        return {{{floorX, floorY}, left}, {{ceilX, floorY}, right}};
    }
    return {};
}

std::vector<Orvane::Cell> PathUtils::FindFourWayPositions(int x, int y) {
    return {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
}

}  // namespace App
