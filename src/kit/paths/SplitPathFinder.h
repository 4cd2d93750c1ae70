#pragma once

#include "kit/paths/IPathFinder.h"

namespace Orvane {

// Wraps another finder and subdivides its traces into points at most maxDistance apart, placed
// strictly inside each segment, keeping the inner trace's last point, and holding at most
// maxPoints points (a capped trace is the first maxPoints points). The inner finder must outlive
// this one.
class SplitPathFinder final : public IPathFinder {
public:
    // Throws std::invalid_argument "Invalid max distance: {0}" for a distance that is not above 0
    // (or not a number), and "Invalid max points: {0}" for a negative point count.
    SplitPathFinder(IPathFinder& pathFinder, float maxDistance, int maxPoints);

    void Process(engine::Vector2 source, std::span<const Cell> destinations) override;
    [[nodiscard]] float GetCost(Cell position) override;
    [[nodiscard]] std::optional<Path> Trace(Cell position) override;

private:
    IPathFinder& _pathFinder;
    float _maxDistance;
    int _maxPoints;
};

}  // namespace Orvane
