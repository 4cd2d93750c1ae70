/*
 * Chooses a mover's next point in relation to a target or to another finder's course. The target
 * is asked for its position again on every search, so a moving one is followed without any stored
 * state. Cheap distance tests come before line scans and path searches, and a failed condition
 * answers nothing. The chase searches from the mover to the target, while the escape searches from
 * the target to the cells around the mover; the zigzag bends the point its inner finder gives and
 * shortens it by a raycast.
 */
#include "kit/paths/TargetPositionFinders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/common/MoveDirection.h"
#include "kit/grid/MatrixExtensions.h"
#include "kit/paths/PathFinderExtensions.h"
#include "kit/paths/PathStrategy.h"
#include "kit/paths/PathUtils.h"
#include "platform/core/Random.h"

namespace Orvane {

namespace {

// Compares squared lengths, so 1e-10 means closer than 1e-5.
bool IsSame(engine::Vector2 a, engine::Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }

// A positive angle turns counter-clockwise: (1, 0) by 90 degrees becomes about (0, 1).
engine::Vector2 Rotate(engine::Vector2 v, float degrees) {
    const float radians = degrees / 57.29578f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// Both ends are included, so the mover's and the target's own cells must be passable too. The
// caller must pass from no greater than to, since a reversed range counts as open. The 64-bit
// counter can step past the largest cell coordinate and end the loop.
bool TargetPositionFinder::IsLineOpen(bool vertical, std::int64_t across, std::int64_t from, std::int64_t to) {
    for (std::int64_t along = from; along <= to; ++along) {
        const Cell cell = vertical ? Cell{static_cast<std::int32_t>(across), static_cast<std::int32_t>(along)}
                                   : Cell{static_cast<std::int32_t>(along), static_cast<std::int32_t>(across)};
        if (!MatrixExtensions::IsPassable(_matrix, cell, _mask, _maxCost)) {
            return false;
        }
    }
    return true;
}

std::optional<engine::Vector2> TargetPositionFinder::Find(engine::Vector2 position, std::optional<engine::Vector2>) {
    const engine::Vector2 t = _target.Position();
    const float dx = std::fabs(position.x - t.x);
    const float dy = std::fabs(position.y - t.y);
    MoveDirection way;
    // The vertical line is tried first, and when it is blocked the horizontal one is not tried.
    // For example, with threshold 0.5 and distance 5, a mover at (2, 1) and a target at (2.1, 4)
    // scan cells (2, 1) to (2, 4), then the mover heads up to (2, 2).
    if (dx < _threshold && dy <= _distance) {
        const Cell low = PathFinderExtensions::RoundToCell({position.x, std::min(position.y, t.y)});
        const Cell high = PathFinderExtensions::RoundToCell({position.x, std::max(position.y, t.y)});
        if (!IsLineOpen(true, low.x, low.y, high.y)) {
            return std::nullopt;
        }
        way = position.y < t.y ? MoveDirection::Up : MoveDirection::Down;
    } else if (dy < _threshold && dx <= _distance) {
        const Cell low = PathFinderExtensions::RoundToCell({std::min(position.x, t.x), position.y});
        const Cell high = PathFinderExtensions::RoundToCell({std::max(position.x, t.x), position.y});
        if (!IsLineOpen(false, low.y, low.x, high.x)) {
            return std::nullopt;
        }
        way = position.x < t.x ? MoveDirection::Right : MoveDirection::Left;
    } else {
        return std::nullopt;
    }
    const std::optional<Cell> next = PathUtils::FindPosition(position, way);
    // Happens when the way runs across the pair of cells the mover stands between, such as up from
    // (2.5, 1).
    if (!next) {
        return std::nullopt;
    }
    return Internal::CellCentre(*next);
}

std::optional<engine::Vector2> ChasePositionFinder::Find(engine::Vector2 position, std::optional<engine::Vector2>) {
    const engine::Vector2 t = _target.Position();
    if (IsSame(t, position)) {
        return t;
    }
    const float dx = std::fabs(t.x - position.x);
    const float dy = std::fabs(t.y - position.y);
    if (dx > _distanceX || dy > _distanceY || dx + dy > _distance) {
        return std::nullopt;
    }
    const PathResult path = PathFinderExtensions::FindSingle(_pathFinder, position, t);
    // A target near in a straight line can still be far on foot: 3 cells away with a limit of 5,
    // it is dropped if the way round a wall measures 7.
    if (!path.positions || path.length > _distance) {
        return std::nullopt;
    }
    // Normalising can drop every point when none is needed between the two ends, so the target
    // itself is next.
    return path.positions->empty() ? t : path.positions->front();
}

std::optional<engine::Vector2> EscapePositionFinder::Find(engine::Vector2 position, std::optional<engine::Vector2>) {
    const engine::Vector2 t = _target.Position();
    const std::vector<CellCost> cells = MatrixExtensions::GetNeighborPositions(_matrix, position, _mask);
    if (cells.empty()) {
        return std::nullopt;
    }
    std::vector<engine::Vector2> candidates;
    candidates.reserve(cells.size());
    for (const CellCost& cell : cells) {
        candidates.push_back(Internal::CellCentre(cell.cell));
    }
    // With a distance of 5, a target more than 7 away skips the path search altogether.
    if (std::fabs(t.x - position.x) + std::fabs(t.y - position.y) > _distance + 2.0f) {
        return candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    }
    const std::vector<PathResult> paths = PathFinderExtensions::Find(_pathFinder, t, candidates);
    std::optional<engine::Vector2> best;
    float bestLength = 0.0f;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // Results are matched to candidates by index. Neighbours the target has no path to are
        // passed over, and if that leaves none the answer is nothing.
        if (paths[i].positions && (!best || paths[i].length > bestLength)) {
            best = candidates[i];
            bestLength = paths[i].length;
        }
    }
    return best;
}

std::optional<engine::Vector2> ZigzagPositionFinder::Find(engine::Vector2 position,
                                                          std::optional<engine::Vector2> direction) {
    const std::optional<engine::Vector2> inner = _finder.Find(position, direction);
    if (!inner) {
        return std::nullopt;
    }
    const engine::Vector2 s = (*inner - position).Normalized();
    float turn = _angle;
    if (direction) {
        const engine::Vector2 l = *direction;
        const float cross = s.x * l.y - s.y * l.x;
        const float lengths = s.Length() * l.Length();
        // The clamp keeps rounding from pushing the cosine past 1, where acos gives NaN; the
        // length test avoids dividing by zero.
        const float between =
            lengths < 1e-15f ? 0.0f
                             : std::acos(std::clamp(engine::Vector2::Dot(s, l) / lengths, -1.0f, 1.0f)) * 57.29578f;
        // A negative cross product means the current direction lies clockwise of the course, so
        // the turn goes the other way. For a course of (1, 0), a direction of (0, -1) and an angle
        // of 30, the new course is about (0.87, 0.5).
        turn = cross < 0.0f && between != 0.0f ? _angle : -_angle;
    }
    const engine::Vector2 v = Rotate(s, turn);
    const engine::Vector2 end = position + v * _width;
    const RaycastHit hit = _matrix.Raycast(position, end, _mask, _raycastMaxCost);
    if (!hit.hit) {
        return end;
    }
    const float f = std::clamp(hit.fraction, 0.0f, 1.0f);
    // The fraction is measured along the whole ray: with width 2 and a hit at 0.75, the hit lies
    // 1.5 along the course and the answer 1 along it.
    return position + (end - position) * f - v * 0.5f;
}

}  // namespace Orvane
