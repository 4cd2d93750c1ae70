#pragma once

#include <vector>

#include "kit/grid/IMatrix.h"

namespace Orvane {

// Conveniences over IMatrix: cell-coordinate forms, passability tests, the cells around a
// continuous position, and a raycast widened into two parallel rays.
struct MatrixExtensions {
    static int AddBlock(IMatrix& matrix, int x, int y, int mask, float cost);
    static void RemoveBlock(IMatrix& matrix, int x, int y);
    [[nodiscard]] static MatrixCost GetCost(IMatrix& matrix, int x, int y, int mask);

    // The passable flag of GetCost; the cost goes to *cost when cost is not null.
    static bool IsPassable(IMatrix& matrix, Cell position, int mask, float* cost);
    // Passable and costing at most maxCost.
    [[nodiscard]] static bool IsPassable(IMatrix& matrix, Cell position, int mask, float maxCost);
    [[nodiscard]] static bool IsPassable(IMatrix& matrix, int x, int y, int mask, float maxCost);

    // The passable cells among PathUtils::FindNearestPositions(position), in its order, with costs.
    [[nodiscard]] static std::vector<CellCost> GetNearestPositions(IMatrix& matrix, engine::Vector2 position, int mask);
    // The passable cells among PathUtils::FindFourWayPositions(position), in its order, with costs.
    [[nodiscard]] static std::vector<CellCost> GetNeighborPositions(IMatrix& matrix, engine::Vector2 position,
                                                                    int mask);

    // Two rays parallel to from -> to, offset by `offset` to either side; the hit with the smaller
    // fraction wins. A segment not longer than 1e-5 casts both rays along itself.
    [[nodiscard]] static RaycastHit Raycast(IMatrix& matrix, engine::Vector2 from, engine::Vector2 to, int mask,
                                            float maxCost, float offset);
    // The same, answering the hit flag and writing the fraction.
    static bool Raycast(IMatrix& matrix, engine::Vector2 from, engine::Vector2 to, int mask, float maxCost,
                        float offset, float& fraction);
};

}  // namespace Orvane
