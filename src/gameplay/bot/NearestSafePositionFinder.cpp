/*
 * Picks a safe cell among the four direct neighbours of the agent's cell. Find ignores both its
 * arguments: the start is read from the target object given at construction. The choice is made
 * afresh at each query and stored as a cell centre, which is also what TargetPosition answers.
 */
#include "gameplay/bot/NearestSafePositionFinder.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "gameplay/bot/FinderPaths.h"
#include "gameplay/world/Utils.h"
#include "kit/paths/ITarget.h"
#include "platform/core/Random.h"

namespace App {

NearestSafePositionFinder::NearestSafePositionFinder(Orvane::IMatrix& matrix, std::shared_ptr<Orvane::ITarget> position)
    : _matrix(&matrix), _agentPosition(std::move(position)) {
    if (!_agentPosition) {
        throw std::invalid_argument("NearestSafePositionFinder needs a target");
    }
}

std::optional<engine::Vector2> NearestSafePositionFinder::Find(engine::Vector2,
                                                               std::optional<engine::Vector2> direction) {
    std::optional<engine::Vector2> found = FindNearestSafePosition(direction);
    if (!found) {
        _couldLookingForTarget = false;
    }
    return found;
}

std::optional<engine::Vector2> NearestSafePositionFinder::FindNearestSafePosition(std::optional<engine::Vector2>) {
    const Orvane::Cell c = FinderPaths::CellOf(_agentPosition->Position());
    std::array<Orvane::Cell, 4> candidates{Orvane::Cell{c.x, c.y + 1}, Orvane::Cell{c.x, c.y - 1},
                                           Orvane::Cell{c.x + 1, c.y}, Orvane::Cell{c.x - 1, c.y}};
    // Shuffles in place: i = 0 draws from all four, i = 2 from the last two, and the fourth falls
    // into place. The upper bound 4 must be excluded, as index 4 lies past the array.
    for (int i = 0; i < 3; ++i) {
        std::swap(candidates[i], candidates[engine::Random::Range(i, 4)]);
    }
    // Forgets the previous choice, so a query without a safe neighbour leaves no target behind.
    _itemPosition.reset();
    for (const Orvane::Cell& candidate : candidates) {
        const engine::Vector2 centre = FinderPaths::CentreOf(candidate);
        if (Utils::IsSafe(centre, *_matrix)) {
            _itemPosition = centre;
            break;
        }
    }
    return _itemPosition;
}

}  // namespace App
