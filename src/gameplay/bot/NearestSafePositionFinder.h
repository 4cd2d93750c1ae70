#pragma once

#include <memory>
#include <optional>

#include "core/common/Cell.h"
#include "gameplay/bot/DefaultFinder.h"

namespace Orvane {
class IMatrix;
class ITarget;
}  // namespace Orvane

namespace App {

// Steps onto a safe cell next to the agent's cell, trying the four neighbours in a random order
// (engine::Random); answers the neighbour cell itself, not a path step. Gives up at the first
// query that finds no safe neighbour.
class NearestSafePositionFinder final : public DefaultFinder {
public:
    // The matrix is not owned and must outlive the finder. Throws std::invalid_argument for a null
    // target.
    NearestSafePositionFinder(Orvane::IMatrix& matrix, std::shared_ptr<Orvane::ITarget> position);

    [[nodiscard]] std::optional<engine::Vector2> TargetPosition() const override { return _itemPosition; }
    [[nodiscard]] bool CouldLookingForTarget() const override { return _couldLookingForTarget; }
    void SetCouldLookingForTarget(bool value) override { _couldLookingForTarget = value; }
    [[nodiscard]] std::optional<engine::Vector2> Find(engine::Vector2 position,
                                                      std::optional<engine::Vector2> direction) override;

private:
    std::optional<engine::Vector2> FindNearestSafePosition(std::optional<engine::Vector2> direction);

    Orvane::IMatrix* _matrix;
    std::shared_ptr<Orvane::ITarget> _agentPosition;
    std::optional<engine::Vector2> _itemPosition;
    bool _couldLookingForTarget = true;
};

}  // namespace App
