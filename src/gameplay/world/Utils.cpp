/*
 * Answers movement and safety questions on the cell grid. Fractional positions are first turned
 * into one or two candidate cells per axis, and the two position queries then test the
 * combinations with the single-cell IsSafe: one needs all of them safe, the other takes the first
 * that is.
 */
#include "gameplay/world/Utils.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "gameplay/config/AppConfig.h"
#include "gameplay/world/PhysicsConfig.h"
#include "kit/grid/IMatrix.h"

namespace App {

namespace {

constexpr float CandidateTolerance = 0.25f;

// The one or two cells a coordinate covers; none when it names no cell.
struct Candidates {
    std::array<int, 2> cells{};
    std::size_t count = 0;
};

// Guards the casts to int. The largest int rounds up to 2147483648 as a float, so the comparison
// must be strict to keep that value out.
bool FitsCell(float whole) {
    return std::isfinite(whole) && whole > static_cast<float>(std::numeric_limits<int>::min()) &&
           whole < static_cast<float>(std::numeric_limits<int>::max());
}

Candidates CandidatesOf(float v) {
    Candidates candidates;
    const float c = std::ceil(v);
    const float f = std::floor(v);
    if (!FitsCell(c) || !FitsCell(f)) {
        return candidates;
    }
    // With v = 2.9 only cell 3 is returned, with 2.2 only cell 2, and with 2.5 both, 3 first. A
    // whole number has equal ceiling and floor, so it stops here with one cell.
    if (std::fabs(v - c) <= CandidateTolerance) {
        candidates.cells[candidates.count++] = static_cast<int>(c);
    } else if (std::fabs(v - f) <= CandidateTolerance) {
        candidates.cells[candidates.count++] = static_cast<int>(f);
    } else {
        candidates.cells[candidates.count++] = static_cast<int>(c);
        candidates.cells[candidates.count++] = static_cast<int>(f);
    }
    return candidates;
}

}  // namespace

TranslateResult Utils::Translate(engine::Vector2 position, engine::Vector2 target, engine::Vector2 direction,
                                 float distance) {
    const float remaining = (target - position).Length();
    // With 3 left to go and a distance of 5, the step ends on the target with 2 left over.
    if (remaining < distance) {
        return {target, distance - remaining, true};
    }
    const engine::Vector2 moved = position + direction * distance;
    // Catches a step that lands on the target within rounding, about 0.00001 units, and snaps it
    // there so that reached is reported.
    if ((moved - target).SqrMagnitude() < 1e-10f) {
        return {target, 0.0f, true};
    }
    return {moved, 0.0f, false};
}

bool Utils::IsSafe(int x, int y, Orvane::IMatrix& matrix) {
    const Orvane::MatrixCost cost = matrix.GetCost({x, y}, PhysicsConfig::GroundMask);
    return cost.passable && cost.cost <= PhysicsConfig::GroundCost;
}

bool Utils::IsSafe(engine::Vector2 position, Orvane::IMatrix& matrix) {
    const Candidates xs = CandidatesOf(position.x);
    const Candidates ys = CandidatesOf(position.y);
    // Without this test the loops would not run and a position that names no cell would count as
    // safe.
    if (xs.count == 0 || ys.count == 0) {
        return false;
    }
    for (std::size_t i = 0; i < xs.count; ++i) {
        for (std::size_t j = 0; j < ys.count; ++j) {
            if (!IsSafe(xs.cells[i], ys.cells[j], matrix)) {
                return false;
            }
        }
    }
    return true;
}

std::optional<engine::Vector2> Utils::GetSafePositionAround(engine::Vector2 position, Orvane::IMatrix& matrix) {
    const Candidates xs = CandidatesOf(position.x);
    const Candidates ys = CandidatesOf(position.y);
    // For (2.5, 3.0) this tries (3, 3), then (2, 3). An axis without candidates leads straight to
    // nullopt.
    for (std::size_t i = 0; i < xs.count; ++i) {
        for (std::size_t j = 0; j < ys.count; ++j) {
            if (IsSafe(xs.cells[i], ys.cells[j], matrix)) {
                return engine::Vector2{static_cast<float>(xs.cells[i]), static_cast<float>(ys.cells[j])};
            }
        }
    }
    return std::nullopt;
}

bool Utils::Approximately(engine::Vector2 lhs, engine::Vector2 rhs) { return (lhs - rhs).SqrMagnitude() < 0.02f; }

}  // namespace App
