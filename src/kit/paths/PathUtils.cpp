/*
 * Converts continuous positions to nearby cells, moves a point toward a target, and trims a path
 * to its real end points. The cell lookups share one scheme: comparing floor and ceil on each axis
 * tells whether a position is on a cell, on a grid line between two cells, or inside a square of
 * four. Cell centres lie at whole coordinates. The functions keep no state, and points less than
 * 1e-5 apart count as the same.
 */
#include "kit/paths/PathUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace Orvane {

namespace {

// Narrows a whole float to a cell coordinate; anything the cell type cannot hold is refused
// rather than converted with undefined behaviour.
std::int32_t ToCellCoordinate(float value) {
    // The int32 maximum becomes 2^31 as a float, hence the refusal on equality. Both limits being
    // excluded, accepted values stay within 2147483520 either way, which leaves room for the + 1
    // and - 1 steps to neighbours.
    if (!std::isfinite(value) || value <= static_cast<float>(std::numeric_limits<std::int32_t>::min()) ||
        value >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
        throw std::out_of_range("Position is outside the grid's coordinate range");
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

CellDirectionList PathUtils::FindNearestPositions(engine::Vector2 position) {
    return ConvertToVectorInt(position, false);
}

CellDirectionList PathUtils::FindFourWayPositions(engine::Vector2 position) {
    return ConvertToVectorInt(position, true);
}

// With includeStanding, a position exactly on a cell yields its four neighbours and not the cell
// itself; elsewhere the flag has no effect. For example, (2, 3.4) gives (2, 3) as Down and (2, 4)
// as Up.
CellDirectionList PathUtils::ConvertToVectorInt(engine::Vector2 position, bool includeStanding) {
    const std::int32_t fx = ToCellCoordinate(std::floor(position.x));
    const std::int32_t cx = ToCellCoordinate(std::ceil(position.x));
    const std::int32_t fy = ToCellCoordinate(std::floor(position.y));
    const std::int32_t cy = ToCellCoordinate(std::ceil(position.y));

    CellDirectionList cells;
    if (fx == cx && fy == cy) {
        if (includeStanding) {
            cells.Add({fx, fy + 1}, MoveDirection::Up);
            cells.Add({fx, fy - 1}, MoveDirection::Down);
            cells.Add({fx + 1, fy}, MoveDirection::Right);
            cells.Add({fx - 1, fy}, MoveDirection::Left);
        } else {
            cells.Add({fx, fy});
        }
    } else if (fx == cx) {
        cells.Add({fx, fy}, MoveDirection::Down);
        cells.Add({fx, cy}, MoveDirection::Up);
    } else if (fy == cy) {
        cells.Add({fx, fy}, MoveDirection::Left);
        cells.Add({cx, fy}, MoveDirection::Right);
    } else {
        // None of the four corners lies straight along an axis from here, so they carry no
        // direction.
        cells.Add({fx, fy});
        cells.Add({cx, fy});
        cells.Add({fx, cy});
        cells.Add({cx, cy});
    }
    return cells;
}

// Finds the next cell in one direction, which exists only along the grid line the position is on.
// From (2.4, 3), Left gives (2, 3), Right gives (3, 3), and Up or Down gives nothing.
std::optional<Cell> PathUtils::FindPosition(engine::Vector2 position, MoveDirection direction) {
    const std::int32_t fx = ToCellCoordinate(std::floor(position.x));
    const std::int32_t cx = ToCellCoordinate(std::ceil(position.x));
    const std::int32_t fy = ToCellCoordinate(std::floor(position.y));
    const std::int32_t cy = ToCellCoordinate(std::ceil(position.y));
    if (fx == cx && fy == cy) {
        switch (direction) {
            case MoveDirection::Left:
                return Cell{fx - 1, fy};
            case MoveDirection::Right:
                return Cell{fx + 1, fy};
            case MoveDirection::Up:
                return Cell{fx, fy + 1};
            case MoveDirection::Down:
                return Cell{fx, fy - 1};
        }
        // Reached only by a value outside the four enumerators.
        throw std::out_of_range(
            "Specified argument was out of the range of valid values. (Parameter 'direction') "
            "Actual value was " +
            std::to_string(static_cast<int>(direction)) + ".");
    }
    if (fy == cy) {
        if (direction == MoveDirection::Left) {
            return Cell{fx, fy};
        }
        if (direction == MoveDirection::Right) {
            return Cell{cx, fy};
        }
        return std::nullopt;
    }
    if (fx == cx) {
        if (direction == MoveDirection::Up) {
            return Cell{fx, cy};
        }
        if (direction == MoveDirection::Down) {
            return Cell{fx, fy};
        }
        return std::nullopt;
    }
    throw std::out_of_range("Index was outside the bounds of the array: the position lies off the grid lines");
}

// The direction must have unit length for distance to be the length moved. Going from (0, 0) to
// (3, 0) with distance 5 ends on the target with 2 left over.
TranslateResult PathUtils::Translate(engine::Vector2 position, engine::Vector2 target, engine::Vector2 direction,
                                     float distance) {
    const float remaining = (target - position).Length();
    if (distance > remaining) {
        return {target, distance - remaining, true};
    }
    const engine::Vector2 moved = position + direction * distance;
    // Catches a distance equal to what remained, and returns the target itself so that rounding
    // does not leave the point a hair short of it.
    if ((moved - target).SqrMagnitude() < 1e-10f) {
        return {target, 0.0f, true};
    }
    return {moved, 0.0f, false};
}

namespace {

// The tolerance grows with the sum but does not fall below 1e-6, which absorbs the rounding of two
// added float lengths.
bool IsApproximatelyOne(float sum) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(sum), 1.0f), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(1.0f - sum) < tolerance;
}

bool IsSame(engine::Vector2 a, engine::Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }

}  // namespace

PathResult PathUtils::NormalizePath(engine::Vector2 source, engine::Vector2 destination,
                                    std::span<const engine::Vector2> positions) {
    // Without this check, n - 1 would wrap around for an empty path.
    if (positions.empty()) {
        throw std::out_of_range("Index was outside the bounds of the array: a path needs at least one position");
    }
    const std::size_t n = positions.size();
    std::size_t first = 0;
    std::size_t last = n - 1;
    if (n > 1) {
        // Distances to the first two points that add up to 1 mean the source lies between them, if
        // they are one apart, so going to the first would be a step back. A source at (0.3, 0)
        // with points (0, 0) and (1, 0) gives 0.3 + 0.7, and the first is dropped.
        if (IsSame(positions[0], source) ||
            IsApproximatelyOne((positions[0] - source).Length() + (positions[1] - source).Length())) {
            first = 1;
        }
        // The same test at the far end, where a last point equal to the destination is dropped
        // too.
        if (IsSame(positions[n - 1], destination) ||
            IsApproximatelyOne((positions[n - 1] - destination).Length() + (positions[n - 2] - destination).Length())) {
            last = n - 2;
        }
    }
    PathResult result;
    result.positions = last >= first ? Path(positions.begin() + static_cast<std::ptrdiff_t>(first),
                                            positions.begin() + static_cast<std::ptrdiff_t>(last) + 1)
                                     : Path{};
    // With both ends dropped from a two-point path, last - first is -1.
    const float segments = static_cast<float>(static_cast<std::ptrdiff_t>(last) - static_cast<std::ptrdiff_t>(first));
    // Kept segments are counted as 1 each, not measured, so neighbouring points must be one apart
    // for a true length. The count of -1 also works out: from (0.3, 0) to (0.8, 0) over points (0,
    // 0) and (1, 0), it is 0.7 - 1 + 0.8 = 0.5.
    result.length = (positions[first] - source).Length() + segments + (positions[last] - destination).Length();
    return result;
}

}  // namespace Orvane
