#pragma once

#include <memory>
#include <optional>
#include <unordered_set>

#include "core/common/Cell.h"
#include "gameplay/bot/DefaultFinder.h"
#include "gameplay/bot/FinderPaths.h"

namespace Orvane {
class IMatrix;
class IPathFinder;
class ITarget;
}  // namespace Orvane

namespace App {

class IOpponent;

// Walks to an item cell: the one the agent stands on, else the first one a ring search of depth
// rings around the agent reaches over a safe path. The item cell is kept as the target until it no
// longer holds an item (then the search runs again). Gives up at the first query that finds no
// item cell.
class ItemFinder final : public DefaultFinder {
public:
    // The matrix is not owned and must outlive the finder. Throws std::invalid_argument for a null
    // target, path finder or item source.
    ItemFinder(Orvane::IMatrix& matrix, std::shared_ptr<Orvane::ITarget> position, int depth,
               std::shared_ptr<Orvane::IPathFinder> pathFinder, std::shared_ptr<IOpponent> itemFinder);

    [[nodiscard]] std::optional<engine::Vector2> TargetPosition() const override;
    [[nodiscard]] bool CouldLookingForTarget() const override { return _couldLookingForTarget; }
    void SetCouldLookingForTarget(bool value) override { _couldLookingForTarget = value; }
    [[nodiscard]] std::optional<engine::Vector2> Find(engine::Vector2 position,
                                                      std::optional<engine::Vector2> direction) override;

private:
    void UpdateCollectibleItemCache();
    [[nodiscard]] bool HasItem(engine::Vector2 position) const;
    [[nodiscard]] PathEvaluation FindBetterPath(engine::Vector2 from, engine::Vector2 to, int depth, float minCost,
                                                float minDistance);
    std::optional<Orvane::Cell> FindItemPosition();

    int _depth;
    Orvane::IMatrix* _matrix;
    std::shared_ptr<Orvane::IPathFinder> _pathFinder;
    std::shared_ptr<Orvane::ITarget> _agentPosition;
    std::shared_ptr<IOpponent> _itemFinder;
    std::optional<Orvane::Cell> _itemPosition;
    std::unordered_set<Orvane::Cell> _collectibleItemCache;
    bool _couldLookingForTarget = true;
};

}  // namespace App
