/*
 * Leads the agent to a safe cell, trying cheap answers before costly ones. FindBestSafePosition
 * takes the agent's own cell, then the kept one, then a safe position around the agent, and runs
 * the ring search with its path searches last. Find turns the chosen cell into the next path step
 * from the given position. The cell is remembered between queries, which keeps the agent from
 * switching goals while its goal stays safe.
 */
#include "gameplay/bot/SafePositionFinder.h"

#include <stdexcept>

#include "gameplay/world/Utils.h"
#include "kit/paths/IPathFinder.h"
#include "kit/paths/ITarget.h"
#include "kit/paths/PathFinderExtensions.h"

namespace App {

SafePositionFinder::SafePositionFinder(Orvane::IMatrix& matrix, std::shared_ptr<Orvane::ITarget> position, int depth,
                                       std::shared_ptr<Orvane::IPathFinder> pathFinder)
    : _depth(depth), _matrix(&matrix), _pathFinder(std::move(pathFinder)), _agentPosition(std::move(position)) {
    if (!_pathFinder || !_agentPosition) {
        throw std::invalid_argument("SafePositionFinder needs a target and a path finder");
    }
}

std::optional<engine::Vector2> SafePositionFinder::TargetPosition() const {
    if (!_safePosition) {
        return std::nullopt;
    }
    return FinderPaths::CentreOf(*_safePosition);
}

std::optional<engine::Vector2> SafePositionFinder::Find(engine::Vector2 position, std::optional<engine::Vector2>) {
    const std::optional<Orvane::Cell> target = FindBestSafePosition();
    if (!target) {
        _couldLookingForTarget = false;
        return std::nullopt;
    }
    return FinderPaths::NextStep(*_pathFinder, position, FinderPaths::CentreOf(*target));
}

// Rates one candidate for the ring search. An empty evaluation means that the point has no cell,
// the cell is unsafe or no path leads there; the cell tests come first to spare the path search.
PathEvaluation SafePositionFinder::FindSafePath(engine::Vector2 from, engine::Vector2 to, int depth, float minCost,
                                                float minDistance) {
    const std::optional<Orvane::Cell> cell = FinderPaths::PointCell(to);
    if (!cell || !Utils::IsSafe(cell->x, cell->y, *_matrix)) {
        return {};
    }
    const Orvane::PathResult path = Orvane::PathFinderExtensions::FindSingle(*_pathFinder, from, to);
    if (!path.positions) {
        return {};
    }
    // Only the destination needs to be safe: the agent is in danger already and may cross it.
    return FinderPaths::Rate(path.length, FinderPaths::GetCost(*path.positions, *_matrix), depth, minCost, minDistance);
}

std::optional<Orvane::Cell> SafePositionFinder::FindBestSafePosition() {
    const engine::Vector2 agent = _agentPosition->Position();
    // If the agent's own cell is safe, it replaces the kept goal, and the check below then returns
    // it.
    if (Utils::IsSafe(agent, *_matrix)) {
        _safePosition = FinderPaths::CellOf(agent);
    }
    // A kept cell is tested again at each query, because its safety can change while the agent
    // walks.
    if (_safePosition && Utils::IsSafe(_safePosition->x, _safePosition->y, *_matrix)) {
        return _safePosition;
    }
    if (const std::optional<engine::Vector2> around = Utils::GetSafePositionAround(agent, *_matrix)) {
        _safePosition = FinderPaths::CellOf(*around);
        return _safePosition;
    }
    // The result is stored only on success. After a failed search an earlier cell therefore
    // remains the answer, and the answer is empty only if none was ever found.
    if (const std::optional<Orvane::Cell> found = FinderPaths::SearchAround(
            agent, _depth, *_matrix, [this](auto... args) { return FindSafePath(args...); })) {
        _safePosition = found;
    }
    return _safePosition;
}

}  // namespace App
