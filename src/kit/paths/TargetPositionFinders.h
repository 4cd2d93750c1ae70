#pragma once

#include "kit/grid/IMatrix.h"
#include "kit/paths/IPathFinder.h"
#include "kit/paths/IPositionFinder.h"
#include "kit/paths/ITarget.h"

namespace Orvane {

// Finders that steer by a target. Matrices, targets and path finders are held by reference and
// must outlive the finder.

// Heads for a target in line on one axis (within threshold across it and distance along it) when
// every cell between is passable within maxCost: the next cell toward it. The direction argument
// is not used. Throws std::out_of_range for a position off the grid lines on both axes.
class TargetPositionFinder final : public IPositionFinder {
public:
    TargetPositionFinder(IMatrix& matrix, ITarget& target, float distance, float threshold, int mask, float maxCost)
        : _matrix(matrix),
          _target(target),
          _distance(distance),
          _threshold(threshold),
          _mask(mask),
          _maxCost(maxCost) {}

    [[nodiscard]] std::optional<engine::Vector2> Find(engine::Vector2 position,
                                                      std::optional<engine::Vector2> direction) override;

private:
    [[nodiscard]] bool IsLineOpen(bool vertical, std::int64_t across, std::int64_t from, std::int64_t to);

    IMatrix& _matrix;
    ITarget& _target;
    float _distance;
    float _threshold;
    int _mask;
    float _maxCost;
};

// Follows a target along a found path while it is within distanceX, distanceY and distance
// (Manhattan) and the path is no longer than distance: the first point of the normalised path.
class ChasePositionFinder final : public IPositionFinder {
public:
    ChasePositionFinder(ITarget& target, float distance, float distanceX, float distanceY, IPathFinder& pathFinder)
        : _target(target), _distance(distance), _distanceX(distanceX), _distanceY(distanceY), _pathFinder(pathFinder) {}
    ChasePositionFinder(ITarget& target, float distance, IPathFinder& pathFinder)
        : ChasePositionFinder(target, distance, distance, distance, pathFinder) {}

    [[nodiscard]] std::optional<engine::Vector2> Find(engine::Vector2 position,
                                                      std::optional<engine::Vector2> direction) override;

private:
    ITarget& _target;
    float _distance;
    float _distanceX;
    float _distanceY;
    IPathFinder& _pathFinder;
};

// Steps away from a target: beyond distance + 2 (Manhattan) a random open neighbour; nearer, the
// open neighbour whose path from the target is longest (the first of equal lengths).
class EscapePositionFinder final : public IPositionFinder {
public:
    EscapePositionFinder(IMatrix& matrix, ITarget& target, float distance, IPathFinder& pathFinder, int mask)
        : _matrix(matrix), _target(target), _distance(distance), _pathFinder(pathFinder), _mask(mask) {}

    [[nodiscard]] std::optional<engine::Vector2> Find(engine::Vector2 position,
                                                      std::optional<engine::Vector2> direction) override;

private:
    IMatrix& _matrix;
    ITarget& _target;
    float _distance;
    IPathFinder& _pathFinder;
    int _mask;
};

// Weaves around the course of an inner finder: turns the straight course by angle degrees (to the
// side opposite the mover's current direction, counter-clockwise when it has none) and answers
// the point width away, or half a cell short of the first blocked cell on the way.
class ZigzagPositionFinder final : public IPositionFinder {
public:
    ZigzagPositionFinder(IPositionFinder& finder, IMatrix& matrix, float angle, float width, int mask,
                         float raycastMaxCost)
        : _finder(finder),
          _matrix(matrix),
          _angle(angle),
          _width(width),
          _mask(mask),
          _raycastMaxCost(raycastMaxCost) {}

    [[nodiscard]] std::optional<engine::Vector2> Find(engine::Vector2 position,
                                                      std::optional<engine::Vector2> direction) override;

private:
    IPositionFinder& _finder;
    IMatrix& _matrix;
    float _angle;
    float _width;
    int _mask;
    float _raycastMaxCost;
};

}  // namespace Orvane
