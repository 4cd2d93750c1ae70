/*
 * Steers the agent toward an item cell, one path step per query. Find first copies the item
 * source's cells into a set, then lets FindItemPosition keep, replace or search for the target,
 * and finally asks FinderPaths for the next step toward that cell's centre. The order matters,
 * because both the check of the kept target and the ring search read the set. The chosen cell
 * outlives the query, so TargetPosition can answer it in between.
 */
#include "gameplay/bot/ItemFinder.h"

#include <stdexcept>

#include "gameplay/bot/IOpponent.h"
#include "kit/paths/IPathFinder.h"
#include "kit/paths/ITarget.h"

namespace App {

ItemFinder::ItemFinder(Orvane::IMatrix& matrix, std::shared_ptr<Orvane::ITarget> position, int depth,
                       std::shared_ptr<Orvane::IPathFinder> pathFinder, std::shared_ptr<IOpponent> itemFinder)
    : _depth(depth),
      _matrix(&matrix),
      _pathFinder(std::move(pathFinder)),
      _agentPosition(std::move(position)),
      _itemFinder(std::move(itemFinder)) {
    if (!_pathFinder || !_agentPosition || !_itemFinder) {
        throw std::invalid_argument("ItemFinder needs a target, a path finder and an item source");
    }
}

std::optional<engine::Vector2> ItemFinder::TargetPosition() const {
    if (!_itemPosition) {
        return std::nullopt;
    }
    return FinderPaths::CentreOf(*_itemPosition);
}

std::optional<engine::Vector2> ItemFinder::Find(engine::Vector2 position, std::optional<engine::Vector2>) {
    UpdateCollectibleItemCache();
    const std::optional<Orvane::Cell> target = FindItemPosition();
    if (!target) {
        _couldLookingForTarget = false;
        return std::nullopt;
    }
    return FinderPaths::NextStep(*_pathFinder, position, FinderPaths::CentreOf(*target));
}

// The set is cleared first, so cells the source no longer answers drop out; duplicates in its list
// collapse into one entry.
void ItemFinder::UpdateCollectibleItemCache() {
    _collectibleItemCache.clear();
    for (const Orvane::Cell& cell : _itemFinder->Positions()) {
        _collectibleItemCache.insert(cell);
    }
}

bool ItemFinder::HasItem(engine::Vector2 position) const {
    return _collectibleItemCache.contains(FinderPaths::CellOf(position));
}

// Rates one candidate cell for the ring search. A cell without an item gets an empty evaluation
// before any path search is spent on it.
PathEvaluation ItemFinder::FindBetterPath(engine::Vector2 from, engine::Vector2 to, int depth, float minCost,
                                          float minDistance) {
    if (!HasItem(to)) {
        return {};
    }
    return FinderPaths::RateSafePath(*_pathFinder, *_matrix, from, to, depth, minCost, minDistance);
}

std::optional<Orvane::Cell> ItemFinder::FindItemPosition() {
    const engine::Vector2 agent = _agentPosition->Position();
    // An item that was taken (or vanished) is no target any more: look for the next one.
    if (_itemPosition && !_collectibleItemCache.contains(*_itemPosition)) {
        _itemPosition.reset();
    }
    // Standing on an item overrides a kept target elsewhere, so the search below is skipped.
    if (HasItem(agent)) {
        _itemPosition = FinderPaths::CellOf(agent);
    }
    if (!_itemPosition) {
        _itemPosition = FinderPaths::SearchAround(agent, _depth, *_matrix,
                                                  [this](auto... args) { return FindBetterPath(args...); });
    }
    return _itemPosition;
}

}  // namespace App
