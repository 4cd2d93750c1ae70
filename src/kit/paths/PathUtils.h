#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "core/common/Cell.h"
#include "core/common/MoveDirection.h"
#include "kit/paths/IPathFinder.h"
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

    void Add(Cell cell, std::optional<MoveDirection> direction = std::nullopt) noexcept {
        _items[_count++] = {cell, direction};
    }

private:
    std::array<CellDirection, 4> _items{};
    std::size_t _count = 0;
};

// A bounded step toward a target: where it ends, the distance left over, whether it arrived.
struct TranslateResult {
    engine::Vector2 position;
    float leftover = 0.0f;
    bool reached = false;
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

    // The next cell from a position in a direction: from a cell centre the adjacent cell; from
    // between two cells on one axis the cell on that side along that axis, and nothing across it.
    // Throws std::out_of_range for a position off the whole numbers on both axes, and (on a cell
    // centre) for a direction outside the four.
    [[nodiscard]] static std::optional<Cell> FindPosition(engine::Vector2 position, MoveDirection direction);
    // A step of at most distance along the unit vector direction toward target; a step that would
    // pass the target, or end within 1e-5 of it, stops exactly on it.
    [[nodiscard]] static TranslateResult Translate(engine::Vector2 position, engine::Vector2 target,
                                                   engine::Vector2 direction, float distance);
    // Drops the first point when it is the source or the source lies on the first segment, and the
    // last likewise for the destination; the length counts each kept segment as 1 plus the straight
    // ends to source and destination. Throws std::out_of_range for an empty path.
    [[nodiscard]] static PathResult NormalizePath(engine::Vector2 source, engine::Vector2 destination,
                                                  std::span<const engine::Vector2> positions);

private:
    [[nodiscard]] static CellDirectionList ConvertToVectorInt(engine::Vector2 position, bool includeStanding);
};

}  // namespace Orvane
