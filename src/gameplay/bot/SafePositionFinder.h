#pragma once

#include <memory>
#include <optional>

#include "core/common/Cell.h"
#include "gameplay/bot/DefaultFinder.h"
#include "gameplay/bot/FinderPaths.h"

namespace Orvane {
class IMatrix;
class IPathFinder;
class ITarget;
}  // namespace Orvane

namespace App {

// Walks to a safe cell: the agent's own when it is safe, else the remembered one while it stays
// safe, else a safe cell the agent covers, else the first safe cell a ring search of depth rings
// reaches. With nothing better it keeps answering the remembered cell, even once that became
// unsafe. Gives up at the first query without any cell.
class SafePositionFinder final : public DefaultFinder {
public:
    // The matrix is not owned and must outlive the finder. Throws std::invalid_argument for a null
    // target or path finder.
    SafePositionFinder(Orvane::IMatrix& matrix, std::shared_ptr<Orvane::ITarget> position, int depth,
                       std::shared_ptr<Orvane::IPathFinder> pathFinder);

    [[nodiscard]] std::optional<engine::Vector2> TargetPosition() const override;
    [[nodiscard]] bool CouldLookingForTarget() const override { return _couldLookingForTarget; }
    void SetCouldLookingForTarget(bool value) override { _couldLookingForTarget = value; }
    [[nodiscard]] std::optional<engine::Vector2> Find(engine::Vector2 position,
                                                      std::optional<engine::Vector2> direction) override;

private:
    [[nodiscard]] PathEvaluation FindSafePath(engine::Vector2 from, engine::Vector2 to, int depth, float minCost,
                                              float minDistance);
    std::optional<Orvane::Cell> FindBestSafePosition();

    int _depth;
    Orvane::IMatrix* _matrix;
    std::shared_ptr<Orvane::IPathFinder> _pathFinder;
    std::shared_ptr<Orvane::ITarget> _agentPosition;
    std::optional<Orvane::Cell> _safePosition;
    bool _couldLookingForTarget = true;
};

}  // namespace App
