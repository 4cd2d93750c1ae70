/*
 * Builds shorthand edits and queries on the IMatrix interface and keeps no state of its own.
 * Questions about a continuous position take candidate cells from PathUtils and filter them
 * through GetCost, while the widened raycast casts the interface's single ray twice and merges the
 * answers.
 */
#include "kit/grid/MatrixExtensions.h"

#include "kit/paths/PathUtils.h"

namespace Orvane {

namespace {

std::vector<CellCost> PassableAmong(IMatrix& matrix, const CellDirectionList& cells, int mask) {
    std::vector<CellCost> answer;
    answer.reserve(cells.Size());
    for (const CellDirection& candidate : cells) {
        // Matrix answers passable at cost 0 for a cell outside its bounds that holds no blocks, so
        // such a candidate is kept.
        if (const MatrixCost cost = matrix.GetCost(candidate.cell, mask); cost.passable) {
            answer.push_back({candidate.cell, cost.cost});
        }
    }
    return answer;
}

}  // namespace

int MatrixExtensions::AddBlock(IMatrix& matrix, int x, int y, int mask, float cost) {
    return matrix.AddBlock({x, y}, mask, cost);
}

void MatrixExtensions::RemoveBlock(IMatrix& matrix, int x, int y) { matrix.RemoveBlock(Cell{x, y}); }

MatrixCost MatrixExtensions::GetCost(IMatrix& matrix, int x, int y, int mask) { return matrix.GetCost({x, y}, mask); }

// The type of the last argument picks the overload: a float pointer receives the cost, a float
// limits it.
bool MatrixExtensions::IsPassable(IMatrix& matrix, Cell position, int mask, float* cost) {
    const MatrixCost answer = matrix.GetCost(position, mask);
    if (cost != nullptr) {
        *cost = answer.cost;
    }
    return answer.passable;
}

bool MatrixExtensions::IsPassable(IMatrix& matrix, Cell position, int mask, float maxCost) {
    const MatrixCost answer = matrix.GetCost(position, mask);
    return answer.passable && answer.cost <= maxCost;
}

bool MatrixExtensions::IsPassable(IMatrix& matrix, int x, int y, int mask, float maxCost) {
    return IsPassable(matrix, Cell{x, y}, mask, maxCost);
}

std::vector<CellCost> MatrixExtensions::GetNearestPositions(IMatrix& matrix, engine::Vector2 position, int mask) {
    return PassableAmong(matrix, PathUtils::FindNearestPositions(position), mask);
}

std::vector<CellCost> MatrixExtensions::GetNeighborPositions(IMatrix& matrix, engine::Vector2 position, int mask) {
    return PassableAmong(matrix, PathUtils::FindFourWayPositions(position), mask);
}

RaycastHit MatrixExtensions::Raycast(IMatrix& matrix, engine::Vector2 from, engine::Vector2 to, int mask, float maxCost,
                                     float offset) {
    const engine::Vector2 direction = (to - from).Normalized();
    // The direction turned by a quarter and scaled: for (1, 0) and an offset of 0.5 it is (0,
    // 0.5), so the rays run half a cell above and below the segment.
    const engine::Vector2 side{-direction.y * offset, direction.x * offset};
    const RaycastHit a = matrix.Raycast(from + side, to + side, mask, maxCost);
    const RaycastHit b = matrix.Raycast(from - side, to - side, mask, maxCost);
    if (a.hit) {
        // Both rays have the length and direction of the segment itself, so their fractions can be
        // compared directly.
        return b.hit && b.fraction <= a.fraction ? b : a;
    }
    if (b.hit) {
        return b;
    }
    return {false, 0.0f};
}

bool MatrixExtensions::Raycast(IMatrix& matrix, engine::Vector2 from, engine::Vector2 to, int mask, float maxCost,
                               float offset, float& fraction) {
    const RaycastHit hit = Raycast(matrix, from, to, mask, maxCost, offset);
    // Written on a miss too, as 0, so the returned flag has to be tested before the fraction is
    // used.
    fraction = hit.fraction;
    return hit.hit;
}

}  // namespace Orvane
