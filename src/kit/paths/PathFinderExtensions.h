#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "kit/paths/IPathFinder.h"

namespace Orvane {

class SplitPathFinder;

// Search-and-trace conveniences over any IPathFinder.
struct PathFinderExtensions {
    // Searches once, then traces each destination in order (nothing for an unreached one).
    [[nodiscard]] static std::vector<std::optional<Path>> Find(IPathFinder& finder, engine::Vector2 source,
                                                               std::span<const Cell> destinations);
    // Continuous destinations, each rounded to a cell (halves to even); a reached one answers its
    // path normalised toward the unrounded destination, an unreached one (nothing, -1).
    [[nodiscard]] static std::vector<PathResult> Find(IPathFinder& finder, engine::Vector2 source,
                                                      std::span<const engine::Vector2> destinations);
    // The raw trace from the centre of source to destination.
    [[nodiscard]] static std::optional<Path> FindSingle(IPathFinder& finder, Cell source, Cell destination);
    [[nodiscard]] static PathResult FindSingle(IPathFinder& finder, engine::Vector2 source,
                                               engine::Vector2 destination);
    // A finder whose traces are finder's with points at most maxDistance apart; finder must
    // outlive it. Throws std::invalid_argument for maxDistance <= 0 or maxPoints < 0.
    [[nodiscard]] static std::unique_ptr<SplitPathFinder> Split(IPathFinder& finder, float maxDistance, int maxPoints);

    // The cell of a continuous position, each coordinate rounded to the nearest integer, halves to
    // even. Throws std::out_of_range for a coordinate outside the cell range.
    [[nodiscard]] static Cell RoundToCell(engine::Vector2 position);
};

}  // namespace Orvane
