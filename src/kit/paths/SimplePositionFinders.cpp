/*
 * Picks a mover's next point from the cells around it and answers that cell's centre, or nothing
 * when no cell qualifies. The straight and turn searches first reduce the direction vector to one
 * of the four moves and give up when it does not match one; the random search ignores the
 * direction. The finders change none of their own fields, so an answer rests on the arguments, the
 * matrix and, for the random search, the shared generator.
 */
#include "kit/paths/SimplePositionFinders.h"

#include "core/common/MoveDirection.h"
#include "kit/grid/MatrixExtensions.h"
#include "kit/paths/PathStrategy.h"
#include "kit/paths/PathUtils.h"
#include "platform/core/Random.h"

namespace Orvane {

std::optional<engine::Vector2> StraightPositionFinder::Find(engine::Vector2 position,
                                                            std::optional<engine::Vector2> direction) {
    if (!direction) {
        return std::nullopt;
    }
    const std::optional<MoveDirection> way = MoveDirectionExtensions::ToMoveDirection(*direction);
    if (!way) {
        return std::nullopt;
    }
    const std::optional<Cell> cell = PathUtils::FindPosition(position, *way);
    if (!cell || !MatrixExtensions::IsPassable(_matrix, *cell, _mask, _maxCost)) {
        return std::nullopt;
    }
    return Internal::CellCentre(*cell);
}

std::optional<engine::Vector2> TurnPositionFinder::Find(engine::Vector2 position,
                                                        std::optional<engine::Vector2> direction) {
    if (!direction) {
        return std::nullopt;
    }
    const std::optional<MoveDirection> way = MoveDirectionExtensions::ToMoveDirection(*direction);
    if (!way) {
        return std::nullopt;
    }
    const MoveDirection back = MoveDirectionExtensions::GetOpposite(*way);
    std::optional<Cell> backSlot;
    std::optional<Cell> straightSlot;
    std::optional<Cell> turnSlot;
    int turnDelta = 0;
    // From a cell centre this visits the four neighbours, but from between two cells only those
    // two. An entry without a direction cannot be ranked against the current way, so it is
    // skipped.
    for (const CellDirection& around : PathUtils::FindFourWayPositions(position)) {
        if (!around.direction || !MatrixExtensions::IsPassable(_matrix, around.cell, _mask, _maxCost)) {
            continue;
        }
        if (*around.direction == back) {
            backSlot = around.cell;
        } else if (*around.direction == *way) {
            straightSlot = around.cell;
        } else {
            const int delta = MoveDirectionExtensions::GetDelta(*way, *around.direction, _isCcw);
            // The smaller delta marks the preferred sense, so with both side cells open the result
            // does not depend on which is visited first.
            if (!turnSlot || delta < turnDelta) {
                turnSlot = around.cell;
                turnDelta = delta;
            }
        }
    }
    const std::optional<Cell> chosen = turnSlot ? turnSlot : (straightSlot ? straightSlot : backSlot);
    if (!chosen) {
        return std::nullopt;
    }
    return Internal::CellCentre(*chosen);
}

std::optional<engine::Vector2> RandomPositionFinder::Find(engine::Vector2 position, std::optional<engine::Vector2>) {
    const std::vector<CellCost> cells = MatrixExtensions::GetNeighborPositions(_matrix, position, _mask);
    if (cells.empty()) {
        return std::nullopt;
    }
    // Relies on an exclusive upper bound: for three cells the draw must be 0, 1 or 2. An empty
    // list has no valid index, hence the earlier return.
    const int index = engine::Random::Range(0, static_cast<int>(cells.size()));
    return Internal::CellCentre(cells[static_cast<std::size_t>(index)].cell);
}

}  // namespace Orvane
