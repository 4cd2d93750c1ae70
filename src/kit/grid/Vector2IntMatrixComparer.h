#pragma once

#include <cstddef>
#include <cstdint>

#include "core/common/Cell.h"

namespace Orvane::Internal {

// Equality and hash of cells for the grid's hot tables: the hash packs y | (x << 16) in 32 bits,
// which is unique for the cells of any map narrower and lower than 65,536 cells.
struct Vector2IntMatrixComparer {
    [[nodiscard]] bool operator()(const Cell& a, const Cell& b) const noexcept { return a.x == b.x && a.y == b.y; }
    [[nodiscard]] std::size_t operator()(const Cell& c) const noexcept {
        const std::uint32_t packed = static_cast<std::uint32_t>(c.y) | (static_cast<std::uint32_t>(c.x) << 16);
        return static_cast<std::size_t>(packed);
    }
};

}  // namespace Orvane::Internal
