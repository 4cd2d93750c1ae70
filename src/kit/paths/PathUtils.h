#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "core/Cell.h"
#include "core/MoveDirection.h"
#include "platform/core/Vector.h"

namespace Orvane {

// A cell touching a continuous position, with the direction that leads from the position to it
// when the position sits on a cell's edge or centre.
struct CellDirection {
    Cell cell;
    std::optional<MoveDirection> direction;
};

// At most four cells touch a position; kept inline so the grid helpers never allocate.
class CellDirectionList {
public:
    [[nodiscard]] std::size_t Size() const noexcept { return _count; }
    [[nodiscard]] bool Empty() const noexcept { return _count == 0; }
    [[nodiscard]] const CellDirection& operator[](std::size_t index) const { return _items[index]; }
    [[nodiscard]] const CellDirection* begin() const noexcept { return _items.data(); }
    [[nodiscard]] const CellDirection* end() const noexcept { return _items.data() + _count; }

    void Add(Cell cell, std::optional<MoveDirection> direction = std::nullopt) noexcept
    {
        _items[_count++] = {cell, direction};
    }

private:
    std::array<CellDirection, 4> _items{};
    std::size_t _count = 0;
};

// Grid-position helpers. Cell (x, y) is the unit square centred on the point (x, y).
struct PathUtils {
    // The cells a position lies in or on the edge of: the one cell under a cell centre, the two
    // cells either side of an edge, the four cells around a corner or inside a square's interior.
    // Throws std::out_of_range for a coordinate that is not finite or beyond the 32-bit cell range.
    [[nodiscard]] static CellDirectionList FindNearestPositions(engine::Vector2 position);
    // As FindNearestPositions, except that a position on a cell centre answers the four cells
    // next to it (up, down, right, left) instead of its own.
    [[nodiscard]] static CellDirectionList FindFourWayPositions(engine::Vector2 position);

private:
    [[nodiscard]] static CellDirectionList ConvertToVectorInt(engine::Vector2 position, bool includeStanding);
};

} // namespace Orvane
