#pragma once

#include <functional>
#include <optional>
#include <span>

#include "core/common/Cell.h"
#include "platform/core/Vector.h"

namespace Orvane {
class IMatrix;
class IPathFinder;
}  // namespace Orvane

namespace App {

// What a candidate target is worth: isBest for a straight path over plain ground exactly as long
// as the ring it lies on, isBetter for a path shorter and no dearer than the limits.
struct PathEvaluation {
    bool isBest = false;
    bool isBetter = false;
    float distance = 0.0f;
    float cost = 0.0f;
};

// The path rules the computer-player finders share. A path is the waypoints that
// PathFinderExtensions::FindSingle answers (the points between the start and the destination);
// each point stands for the cell of its coordinates truncated toward zero.
struct FinderPaths {
    // The cell of a position: the nearest integers, halves to even. Throws std::out_of_range for a
    // position that names no cell.
    [[nodiscard]] static Orvane::Cell CellOf(engine::Vector2 position);
    // A cell's centre.
    [[nodiscard]] static engine::Vector2 CentreOf(Orvane::Cell cell);
    // The cell a path point stands for; none for a point that names no cell.
    [[nodiscard]] static std::optional<Orvane::Cell> PointCell(engine::Vector2 point);

    // Every point's cell is safe (Utils::IsSafe); an empty path is safe, a point that names no cell
    // is not.
    [[nodiscard]] static bool IsSafe(std::span<const engine::Vector2> path, Orvane::IMatrix& matrix);
    // The ground-mask costs of the passable point cells; impassable cells add nothing.
    [[nodiscard]] static float GetCost(std::span<const engine::Vector2> path, Orvane::IMatrix& matrix);
    // |a - b| below a relative tolerance of 1e-6 (and at least eight times the smallest float).
    [[nodiscard]] static bool Approximately(float a, float b);
    // Steps 3 and 4 of a candidate's evaluation, once a safe path of that distance and cost exists.
    [[nodiscard]] static PathEvaluation Rate(float distance, float cost, int depth, float minCost, float minDistance);

    // The answer of a finder that holds target, for an agent at position: the target itself when
    // the agent stands on it, else the next waypoint of a path to it (the target when the path has
    // no waypoints left); none when no path reaches it.
    [[nodiscard]] static std::optional<engine::Vector2> NextStep(Orvane::IPathFinder& pathFinder,
                                                                 engine::Vector2 position, engine::Vector2 target);

    // The evaluation of a candidate the finder wants, when the whole path must be safe: the
    // destination cell safe, a path to it, every point of the path safe (else only its length is
    // answered), then Rate.
    [[nodiscard]] static PathEvaluation RateSafePath(Orvane::IPathFinder& pathFinder, Orvane::IMatrix& matrix,
                                                     engine::Vector2 from, engine::Vector2 to, int depth, float minCost,
                                                     float minDistance);

    // The signature of the finders' candidate evaluations (FindBetterPath, FindSafePath).
    using Evaluation = std::function<PathEvaluation(engine::Vector2 from, engine::Vector2 to, int depth, float minCost,
                                                    float minDistance)>;
    // RingSearch around the agent's cell, evaluating each candidate's centre from that cell's centre
    // without cost or distance limits.
    [[nodiscard]] static std::optional<Orvane::Cell> SearchAround(engine::Vector2 agent, int depth,
                                                                  const Orvane::IMatrix& matrix,
                                                                  const Evaluation& evaluate);

    // Walks the rings 1 to depth around centre, clipped to the matrix, and answers the first
    // candidate whose evaluation (candidate, ring) isBetter. Each ring runs up its left side, along
    // the top, down the right side and back along the bottom, starting at its bottom-left corner.
    [[nodiscard]] static std::optional<Orvane::Cell> RingSearch(
        Orvane::Cell centre, int depth, const Orvane::IMatrix& matrix,
        const std::function<PathEvaluation(Orvane::Cell candidate, int ring)>& evaluate);
};

}  // namespace App
