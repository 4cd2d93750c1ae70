#include "kit/paths/PathUtils.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Orvane {

namespace {

// Narrows a whole float to a cell coordinate; anything the cell type cannot hold is refused
// rather than converted with undefined behaviour.
std::int32_t ToCellCoordinate(float value)
{
    if (!std::isfinite(value) || value <= static_cast<float>(std::numeric_limits<std::int32_t>::min()) ||
        value >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
        throw std::out_of_range("Position is outside the grid's coordinate range");
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

CellDirectionList PathUtils::FindNearestPositions(engine::Vector2 position)
{
    return ConvertToVectorInt(position, false);
}

CellDirectionList PathUtils::FindFourWayPositions(engine::Vector2 position)
{
    return ConvertToVectorInt(position, true);
}

CellDirectionList PathUtils::ConvertToVectorInt(engine::Vector2 position, bool includeStanding)
{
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
        cells.Add({fx, fy});
        cells.Add({cx, fy});
        cells.Add({fx, cy});
        cells.Add({cx, cy});
    }
    return cells;
}

} // namespace Orvane
