#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/common/Cell.h"
#include "gameplay/bot/DefaultFinder.h"
#include "gameplay/bot/FinderPaths.h"

namespace Orvane {
class IMatrix;
class IPathFinder;
class ITarget;
}  // namespace Orvane

namespace App {

class IMapManager;
class IOpponent;

// Walks to a cell next to an opponent where a bomb could be planted with an escape route: a cell
// without a block from which a safe path leads to one of the twelve cells off its row and column.
// Each query rebuilds the plantable cells around the nearest opponents within a budget of five
// path searches. The first plantable cell found stays the target (the budget means a later update
// may not look at it again, so its absence there proves nothing). Gives up at the first query
// that finds no plantable cell.
class PlantBombPositionFinder final : public DefaultFinder {
public:
    enum class PlantBombPriority { SoftBlock = 0, Opponent = 1, SoftBlockAndOpponent = 2 };

    // The matrix and the map manager are not owned and must outlive the finder. Draws the order in
    // which an opponent's neighbours are examined once, from engine::Random. Throws
    // std::invalid_argument for a null target, opponent source or path finder.
    PlantBombPositionFinder(Orvane::IMatrix& matrix, std::shared_ptr<Orvane::ITarget> position,
                            std::shared_ptr<IOpponent> targetSelector, int depth,
                            std::shared_ptr<Orvane::IPathFinder> pathFinder, IMapManager& mapManager);

    [[nodiscard]] std::optional<engine::Vector2> TargetPosition() const override;
    [[nodiscard]] bool CouldLookingForTarget() const override { return _couldLookingForTarget; }
    void SetCouldLookingForTarget(bool value) override { _couldLookingForTarget = value; }
    [[nodiscard]] std::optional<engine::Vector2> Find(engine::Vector2 position,
                                                      std::optional<engine::Vector2> direction) override;

private:
    [[nodiscard]] bool CanPlantBomb(engine::Vector2 position) const;
    // Whether some escape cell is reachable over a safe path, and the number of searches made.
    [[nodiscard]] std::pair<bool, int> IsSafeAfterPlantBomb(Orvane::Cell cell);
    void UpdatePlantableBombCache();
    [[nodiscard]] PathEvaluation FindBetterPath(engine::Vector2 from, engine::Vector2 to, int depth, float minCost,
                                                float minDistance);
    std::optional<Orvane::Cell> FindPlantBombPosition();

    int _depth;
    Orvane::IMatrix* _matrix;
    std::shared_ptr<Orvane::IPathFinder> _pathFinder;
    std::shared_ptr<Orvane::ITarget> _agentPosition;
    std::shared_ptr<IOpponent> _targetSelector;
    IMapManager* _mapManager;
    int _rand;
    std::optional<Orvane::Cell> _plantBombPosition;
    std::unordered_set<Orvane::Cell> _plantableSafeBombCache;
    std::unordered_map<Orvane::Cell, bool> _processedPlantableBombCache;
    bool _couldLookingForTarget = true;
};

}  // namespace App
