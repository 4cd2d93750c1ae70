#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/common/Cell.h"
#include "platform/core/Vector.h"

namespace App {

// The game's candidate cells for a chasing tank (not the kit's Orvane::PathUtils).
struct PathUtils {
    // (cell, direction) pairs, in this order: with both coordinates whole, the four neighbours
    // up, down, right, left; with only x whole, the cells below and above; with only y whole,
    // the cells left and right; otherwise none.
    [[nodiscard]] static std::vector<std::pair<Orvane::Cell, Orvane::Cell>> FindSurroundPositions(
        engine::Vector2 position);
    // The same pairs written into found, for callers that run every step; answers their count.
    using SurroundPositions = std::array<std::pair<Orvane::Cell, Orvane::Cell>, 4>;
    static std::size_t FindSurroundPositions(engine::Vector2 position, SurroundPositions& found);
    // (x, y - 1), (x, y + 1), (x - 1, y), (x + 1, y).
    [[nodiscard]] static std::vector<Orvane::Cell> FindFourWayPositions(int x, int y);
};

}  // namespace App
