#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/common/Cell.h"
#include "platform/core/Vector.h"

namespace Orvane {

// A traced path: the source first, the reached cell's centre last.
using Path = std::vector<engine::Vector2>;

// A path with its length; no positions (and length -1) when the destination was not reached.
struct PathResult {
    std::optional<Path> positions;
    float length = -1.0f;
};

// A path search on a grid: given a continuous source and destination cells, searches once; then
// answers per cell the cost found and the path from the source to it. One search at a time.
class IPathFinder {
public:
    virtual ~IPathFinder() = default;

    virtual void Process(engine::Vector2 source, std::span<const Cell> destinations) = 0;
    // Throws std::out_of_range for a cell the finder holds no cost for.
    [[nodiscard]] virtual float GetCost(Cell position) = 0;
    // Nothing when the latest search did not reach the cell.
    [[nodiscard]] virtual std::optional<Path> Trace(Cell position) = 0;
};

}  // namespace Orvane
