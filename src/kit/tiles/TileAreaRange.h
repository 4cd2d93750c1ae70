#pragma once

#include <algorithm>
#include <cstdint>

#include "kit/tiles/ITileManager.h"
#include "kit/tiles/ITileProcessor.h"

namespace Orvane::Internal {

// The half-open span of one axis of an area, in 64 bits so that x + width cannot overflow.
struct AxisSpan {
    std::int64_t from;
    std::int64_t to;
};

[[nodiscard]] inline AxisSpan SpanOf(int start, int size) {
    const std::int64_t end = std::int64_t{start} + size;
    return {std::min<std::int64_t>(start, end), std::max<std::int64_t>(start, end)};
}

// Visits the area's cells that exist in the manager, rows outer and columns inner.
template <class Visit>
void ForEachCell(const ITileManager& tileManager, const TileArea& area, Visit&& visit) {
    const Internal::AxisSpan rows = Internal::SpanOf(area.y, area.height);
    const Internal::AxisSpan columns = Internal::SpanOf(area.x, area.width);
    for (std::int64_t y = std::max<std::int64_t>(rows.from, 0);
         y < std::min<std::int64_t>(rows.to, tileManager.Height()); ++y) {
        for (std::int64_t x = std::max<std::int64_t>(columns.from, 0);
             x < std::min<std::int64_t>(columns.to, tileManager.Width()); ++x) {
            visit(static_cast<int>(x), static_cast<int>(y));
        }
    }
}

}  // namespace Orvane::Internal
