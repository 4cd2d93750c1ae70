/*
 * Holds the path arithmetic and candidate search shared by the finders. SearchAround rounds the
 * agent to a cell and lets RingSearch offer the cells around it to an evaluation, nearest ring
 * first. RateSafePath can serve as the core of such an evaluation: it finds a path, checks its
 * points, sums their cost and passes both figures to Rate. NextStep then turns a held target into
 * the next point to walk to. Nothing is kept between calls.
 */
#include "gameplay/bot/FinderPaths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "gameplay/world/PhysicsConfig.h"
#include "gameplay/world/Utils.h"
#include "kit/grid/IMatrix.h"
#include "kit/grid/MatrixExtensions.h"
#include "kit/paths/PathFinderExtensions.h"

namespace App {

// Rounds, whereas PointCell truncates: x = 2.7 belongs to column 3 here and to column 2 there.
Orvane::Cell FinderPaths::CellOf(engine::Vector2 position) {
    return Orvane::PathFinderExtensions::RoundToCell(position);
}

engine::Vector2 FinderPaths::CentreOf(Orvane::Cell cell) {
    return {static_cast<float>(cell.x), static_cast<float>(cell.y)};
}

std::optional<Orvane::Cell> FinderPaths::PointCell(engine::Vector2 point) {
    // Truncation is defined only for values whose integer part fits.
    constexpr float limit = 2147483648.0f;
    // The limit is exact as a float, while 2147483647 is not. The strict test therefore admits
    // values up to 2147483520, the largest float below it, and turns away infinities and NaN.
    const auto fits = [](float v) { return std::isfinite(v) && v > -limit && v < limit; };
    if (!fits(point.x) || !fits(point.y)) {
        return std::nullopt;
    }
    return Orvane::Cell{static_cast<std::int32_t>(point.x), static_cast<std::int32_t>(point.y)};
}

bool FinderPaths::IsSafe(std::span<const engine::Vector2> path, Orvane::IMatrix& matrix) {
    for (const engine::Vector2& point : path) {
        const std::optional<Orvane::Cell> cell = PointCell(point);
        if (!cell || !Utils::IsSafe(cell->x, cell->y, matrix)) {
            return false;
        }
    }
    return true;
}

float FinderPaths::GetCost(std::span<const engine::Vector2> path, Orvane::IMatrix& matrix) {
    float cost = 0.0f;
    for (const engine::Vector2& point : path) {
        // A point that names no cell adds nothing here, although IsSafe rejects a path containing
        // one.
        if (const std::optional<Orvane::Cell> cell = PointCell(point)) {
            const Orvane::MatrixCost cellCost =
                Orvane::MatrixExtensions::GetCost(matrix, cell->x, cell->y, PhysicsConfig::GroundMask);
            if (cellCost.passable) {
                cost += cellCost.cost;
            }
        }
    }
    return cost;
}

// For values near 10 the tolerance is about 0.00001. The tiny floor keeps it above zero, without
// which the strict comparison would call 0 and 0 different.
bool FinderPaths::Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

PathEvaluation FinderPaths::Rate(float distance, float cost, int depth, float minCost, float minDistance) {
    // The ring test compares whole cells; a distance whose integer part does not fit is no ring.
    const bool ringLength =
        std::isfinite(distance) && distance >= 0.0f && distance < 2147483648.0f && depth == static_cast<int>(distance);
    // This case ignores the limits. Distance 3 and cost 3 on ring 3 is best; so is 3.5 with 3.5,
    // since the distance is truncated before it is compared with the ring.
    if (Approximately(distance, cost) && ringLength) {
        return {true, true, distance, cost};
    }
    // Distance must be strictly shorter, while an equal cost is enough. Against limits of distance
    // 6 and cost 8, a path of 5 and 8 is better, but one of 6 and 4 is not.
    if (minDistance > distance && minCost >= cost) {
        return {false, true, distance, cost};
    }
    return {};
}

std::optional<engine::Vector2> FinderPaths::NextStep(Orvane::IPathFinder& pathFinder, engine::Vector2 position,
                                                     engine::Vector2 target) {
    // The threshold is a squared length, so the agent counts as standing on the target within
    // 0.00001 units, and no path is searched.
    if ((target - position).SqrMagnitude() < 1e-10f) {
        return target;
    }
    const Orvane::PathResult path = Orvane::PathFinderExtensions::FindSingle(pathFinder, position, target);
    if (!path.positions) {
        return std::nullopt;
    }
    return path.positions->empty() ? target : path.positions->front();
}

PathEvaluation FinderPaths::RateSafePath(Orvane::IPathFinder& pathFinder, Orvane::IMatrix& matrix, engine::Vector2 from,
                                         engine::Vector2 to, int depth, float minCost, float minDistance) {
    // Tested on its own because the waypoints leave out the destination, so the path check below
    // would not cover it. It also spares a path search for an unsafe target.
    if (!Utils::IsSafe(to, matrix)) {
        return {};
    }
    const Orvane::PathResult path = Orvane::PathFinderExtensions::FindSingle(pathFinder, from, to);
    if (!path.positions) {
        return {};
    }
    if (!IsSafe(*path.positions, matrix)) {
        return {false, false, path.length, 0.0f};
    }
    return Rate(path.length, GetCost(*path.positions, matrix), depth, minCost, minDistance);
}

std::optional<Orvane::Cell> FinderPaths::SearchAround(engine::Vector2 agent, int depth, const Orvane::IMatrix& matrix,
                                                      const Evaluation& evaluate) {
    const Orvane::Cell centre = CellOf(agent);
    // Candidates are measured from the cell's centre, not from the agent itself: an agent at (2.3,
    // 4.1) searches from (2, 4).
    const engine::Vector2 from = CentreOf(centre);
    // As limits these let Rate accept any path of ordinary length and cost, so an evaluation built
    // on it makes the search stop at the first reachable candidate it allows.
    constexpr float largest = std::numeric_limits<float>::max();
    return RingSearch(centre, depth, matrix, [&](Orvane::Cell candidate, int ring) {
        return evaluate(from, CentreOf(candidate), ring, largest, largest);
    });
}

// The first better candidate wins, not the best of its ring, so the walking order decides between
// equals. A depth below 1 walks no ring and answers nothing.
std::optional<Orvane::Cell> FinderPaths::RingSearch(
    Orvane::Cell centre, int depth, const Orvane::IMatrix& matrix,
    const std::function<PathEvaluation(Orvane::Cell candidate, int ring)>& evaluate) {
    // 64-bit bounds: a centre far outside the map must not overflow.
    const std::int64_t width = matrix.Width();
    const std::int64_t height = matrix.Height();
    std::optional<std::array<std::int64_t, 4>> previous;
    for (int i = 1; i <= depth; ++i) {
        // Clipping pulls a side back to the map's border instead of dropping it. With the centre
        // in the corner (0, 0), ring 1 therefore starts at the centre's own cell.
        const std::int64_t left = std::max<std::int64_t>(std::int64_t{centre.x} - i, 0);
        const std::int64_t right = std::min<std::int64_t>(std::int64_t{centre.x} + i, width - 1);
        const std::int64_t bottom = std::max<std::int64_t>(std::int64_t{centre.y} - i, 0);
        const std::int64_t top = std::min<std::int64_t>(std::int64_t{centre.y} + i, height - 1);
        // Once the clipped ring covers the whole map, every further ring is the same border in the
        // same order with the same outcome: stop instead of walking it again for a huge depth.
        const std::array<std::int64_t, 4> bounds{left, right, bottom, top};
        if (previous == bounds) {
            break;
        }
        previous = bounds;
        // Only isBetter decides here; isBest is not looked at.
        const auto visit = [&](std::int64_t x, std::int64_t y) {
            const Orvane::Cell candidate{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            return evaluate(candidate, i).isBetter ? std::optional<Orvane::Cell>(candidate) : std::nullopt;
        };
        // Each side leaves its last corner to the next one, so corners are not visited twice on a
        // full ring. Around (5, 5), ring 1 goes (4, 4), (4, 5), (4, 6), (5, 6), (6, 6), (6, 5),
        // (6, 4), (5, 4).
        for (std::int64_t y = bottom; y <= top - 1; ++y) {
            if (auto found = visit(left, y)) return found;
        }
        for (std::int64_t x = left; x <= right - 1; ++x) {
            if (auto found = visit(x, top)) return found;
        }
        for (std::int64_t y = top; y >= bottom + 1; --y) {
            if (auto found = visit(right, y)) return found;
        }
        for (std::int64_t x = right; x >= left + 1; --x) {
            if (auto found = visit(x, bottom)) return found;
        }
    }
    return std::nullopt;
}

}  // namespace App
