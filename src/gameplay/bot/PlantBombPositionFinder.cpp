/*
 * Steers the agent toward a cell beside an opponent that passes the block and escape checks. Each
 * query refills two caches: one remembers the verdict for each examined cell, the other holds just
 * the cells that passed. FindPlantBombPosition then reads the second cache, both for the agent's
 * own cell and, through FindBetterPath, for the candidates of the ring search. The caches must
 * therefore be filled before the target is chosen. Path searches are the costly part, so a budget
 * shared by the opponents limits how many of them are examined.
 */
#include "gameplay/bot/PlantBombPositionFinder.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "gameplay/bot/IOpponent.h"
#include "gameplay/world/IMapManager.h"
#include "gameplay/world/Utils.h"
#include "kit/paths/IPathFinder.h"
#include "kit/paths/ITarget.h"
#include "kit/paths/PathFinderExtensions.h"
#include "platform/core/Random.h"

namespace App {

namespace {

// Path searches after which no further opponent is started; it is tested between opponents, not
// between cells.
constexpr int SearchBudget = 5;

// The orders in which an opponent's four neighbours are examined, picked once per finder.
constexpr std::array<std::array<Orvane::Cell, 4>, 3> NeighbourOrders{{
    {Orvane::Cell{0, -1}, Orvane::Cell{0, 1}, Orvane::Cell{-1, 0}, Orvane::Cell{1, 0}},
    {Orvane::Cell{-1, 0}, Orvane::Cell{1, 0}, Orvane::Cell{0, -1}, Orvane::Cell{0, 1}},
    {Orvane::Cell{1, 0}, Orvane::Cell{0, -1}, Orvane::Cell{0, 1}, Orvane::Cell{-1, 0}},
}};

// Escape cells, off the row and the column of the bomb, nearest first.
constexpr std::array<Orvane::Cell, 12> EscapeOffsets{
    Orvane::Cell{1, 1},   Orvane::Cell{1, -1}, Orvane::Cell{-1, 1}, Orvane::Cell{-1, -1},
    Orvane::Cell{-2, -1}, Orvane::Cell{-2, 1}, Orvane::Cell{-1, 2}, Orvane::Cell{1, 2},
    Orvane::Cell{2, 1},   Orvane::Cell{2, -1}, Orvane::Cell{1, -2}, Orvane::Cell{-1, -2},
};

}  // namespace

// The drawn number indexes the three neighbour orders without a range check, so the draw must stay
// within 0 to 2. It is kept for the finder's lifetime, so repeated queries examine neighbours in
// the same order.
PlantBombPositionFinder::PlantBombPositionFinder(Orvane::IMatrix& matrix, std::shared_ptr<Orvane::ITarget> position,
                                                 std::shared_ptr<IOpponent> targetSelector, int depth,
                                                 std::shared_ptr<Orvane::IPathFinder> pathFinder,
                                                 IMapManager& mapManager)
    : _depth(depth),
      _matrix(&matrix),
      _pathFinder(std::move(pathFinder)),
      _agentPosition(std::move(position)),
      _targetSelector(std::move(targetSelector)),
      _mapManager(&mapManager),
      _rand(engine::Random::Range(0, 3)) {
    if (!_pathFinder || !_agentPosition || !_targetSelector) {
        throw std::invalid_argument("PlantBombPositionFinder needs a target, an opponent source and a path finder");
    }
}

std::optional<engine::Vector2> PlantBombPositionFinder::TargetPosition() const {
    if (!_plantBombPosition) {
        return std::nullopt;
    }
    return FinderPaths::CentreOf(*_plantBombPosition);
}

std::optional<engine::Vector2> PlantBombPositionFinder::Find(engine::Vector2 position, std::optional<engine::Vector2>) {
    UpdatePlantableBombCache();
    const std::optional<Orvane::Cell> target = FindPlantBombPosition();
    if (!target) {
        _couldLookingForTarget = false;
        return std::nullopt;
    }
    return FinderPaths::NextStep(*_pathFinder, position, FinderPaths::CentreOf(*target));
}

bool PlantBombPositionFinder::CanPlantBomb(engine::Vector2 position) const {
    return _plantableSafeBombCache.contains(FinderPaths::CellOf(position));
}

// Tries the escape cells around the given cell until one has a safe path. The paths start at the
// agent's present position, not at the given cell.
std::pair<bool, int> PlantBombPositionFinder::IsSafeAfterPlantBomb(Orvane::Cell cell) {
    const engine::Vector2 agent = _agentPosition->Position();
    int searches = 0;
    for (const Orvane::Cell& offset : EscapeOffsets) {
        const Orvane::Cell escape = cell + offset;
        // An unsafe escape cell is skipped before the count goes up, so it costs nothing from the
        // budget.
        if (!Utils::IsSafe(escape.x, escape.y, *_matrix)) {
            continue;
        }
        ++searches;
        const Orvane::PathResult path =
            Orvane::PathFinderExtensions::FindSingle(*_pathFinder, agent, FinderPaths::CentreOf(escape));
        // Both tests are needed: the path must exist, and its positions must pass the safety check
        // too, not just its end.
        if (path.positions && FinderPaths::IsSafe(*path.positions, *_matrix)) {
            // Stops at the first success: if the second search succeeds, the answer is true with
            // 2, and the remaining escape cells are not searched.
            return {true, searches};
        }
    }
    return {false, searches};
}

void PlantBombPositionFinder::UpdatePlantableBombCache() {
    _plantableSafeBombCache.clear();
    _processedPlantableBombCache.clear();
    int budget = SearchBudget;

    const engine::Vector2 agent = _agentPosition->Position();
    std::vector<Orvane::Cell> opponents = _targetSelector->Positions();
    // Squared distances order the cells just as true distances would, without a square root.
    const auto distance = [&](Orvane::Cell cell) { return (FinderPaths::CentreOf(cell) - agent).SqrMagnitude(); };
    // Nearest opponents come first, so the budget is spent on them. The stable sort keeps equally
    // distant opponents in the order the source gave them.
    std::stable_sort(opponents.begin(), opponents.end(),
                     [&](Orvane::Cell a, Orvane::Cell b) { return distance(a) < distance(b); });

    for (const Orvane::Cell& opponent : opponents) {
        // The budget can go below zero: if the first opponent's four cells take 2 searches each,
        // it falls from 5 to -3 and the second opponent is not examined.
        if (budget < 1) {
            break;
        }
        // All four neighbours are looked at, even when the budget runs out on the way.
        for (const Orvane::Cell& offset : NeighbourOrders[static_cast<std::size_t>(_rand)]) {
            const Orvane::Cell cell = opponent + offset;
            // Opponents close together share neighbours: those at (0, 0) and (2, 0) both have (1,
            // 0). The verdict map keeps such a cell from being paid for twice.
            if (_processedPlantableBombCache.contains(cell)) {
                continue;
            }
            // A cell holding a block is recorded as unsuitable without any path search, so the
            // budget stays as it was.
            if (_mapManager->GetBlock(cell) != nullptr) {
                _processedPlantableBombCache[cell] = false;
                continue;
            }
            const auto [safe, searches] = IsSafeAfterPlantBomb(cell);
            budget -= searches;
            _processedPlantableBombCache[cell] = safe;
            if (safe) {
                _plantableSafeBombCache.insert(cell);
            }
        }
    }
}

// Rates one candidate for the ring search; a cell absent from the plantable cache is rejected
// before a path is searched.
PathEvaluation PlantBombPositionFinder::FindBetterPath(engine::Vector2 from, engine::Vector2 to, int depth,
                                                       float minCost, float minDistance) {
    if (!CanPlantBomb(to)) {
        return {};
    }
    return FinderPaths::RateSafePath(*_pathFinder, *_matrix, from, to, depth, minCost, minDistance);
}

std::optional<Orvane::Cell> PlantBombPositionFinder::FindPlantBombPosition() {
    const engine::Vector2 agent = _agentPosition->Position();
    // A plantable cell under the agent replaces even a kept target, which saves the walk. The ring
    // search runs only while no target has been chosen.
    if (CanPlantBomb(agent)) {
        _plantBombPosition = FinderPaths::CellOf(agent);
    } else if (!_plantBombPosition) {
        _plantBombPosition = FinderPaths::SearchAround(agent, _depth, *_matrix,
                                                       [this](auto... args) { return FindBetterPath(args...); });
    }
    return _plantBombPosition;
}

}  // namespace App
