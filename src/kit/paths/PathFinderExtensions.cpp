/*
 * Wraps a path finder's two-stage protocol, one Process call followed by a Trace per destination,
 * into single calls. The overload for continuous positions rounds them to cells, runs the cell
 * overload and then fits each trace to the exact end points. Results keep the order of the
 * destinations, and the single-destination forms are searches with a list of one.
 */
#include "kit/paths/PathFinderExtensions.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "kit/paths/PathUtils.h"
#include "kit/paths/SplitPathFinder.h"

namespace Orvane {

namespace {

std::int32_t RoundCoordinate(float value) {
    const float rounded = std::nearbyint(value);
    // The bounds differ on purpose: -2^31 is exact as a float and fits, while the int32 maximum
    // becomes 2^31 as a float, which does not fit, so equality is refused there. NaN and infinity
    // fail the first test.
    if (!std::isfinite(rounded) || rounded < static_cast<float>(std::numeric_limits<std::int32_t>::min()) ||
        rounded >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
        throw std::out_of_range("Position is outside the grid's coordinate range");
    }
    return static_cast<std::int32_t>(rounded);
}

}  // namespace

Cell PathFinderExtensions::RoundToCell(engine::Vector2 position) {
    return {RoundCoordinate(position.x), RoundCoordinate(position.y)};
}

std::vector<std::optional<Path>> PathFinderExtensions::Find(IPathFinder& finder, engine::Vector2 source,
                                                            std::span<const Cell> destinations) {
    finder.Process(source, destinations);
    std::vector<std::optional<Path>> traces;
    traces.reserve(destinations.size());
    for (const Cell& destination : destinations) {
        traces.push_back(finder.Trace(destination));
    }
    return traces;
}

std::vector<PathResult> PathFinderExtensions::Find(IPathFinder& finder, engine::Vector2 source,
                                                   std::span<const engine::Vector2> destinations) {
    std::vector<Cell> cells;
    cells.reserve(destinations.size());
    for (const engine::Vector2& destination : destinations) {
        // All destinations are rounded before the search starts, so one that is out of range
        // throws before the finder is touched.
        cells.push_back(RoundToCell(destination));
    }
    std::vector<std::optional<Path>> traces = Find(finder, source, std::span<const Cell>(cells));
    std::vector<PathResult> results;
    results.reserve(traces.size());
    for (std::size_t i = 0; i < traces.size(); ++i) {
        // An empty trace counts as unreached too, because NormalizePath throws on an empty path.
        if (!traces[i] || traces[i]->empty()) {
            results.push_back({std::nullopt, -1.0f});
        } else {
            results.push_back(PathUtils::NormalizePath(source, destinations[i], *traces[i]));
        }
    }
    return results;
}

std::optional<Path> PathFinderExtensions::FindSingle(IPathFinder& finder, Cell source, Cell destination) {
    const engine::Vector2 from{static_cast<float>(source.x), static_cast<float>(source.y)};
    // The span points at the by-value parameter, which outlives the call, and one destination
    // gives exactly one result, so front() is valid.
    return std::move(Find(finder, from, std::span<const Cell>(&destination, 1)).front());
}

PathResult PathFinderExtensions::FindSingle(IPathFinder& finder, engine::Vector2 source, engine::Vector2 destination) {
    return std::move(Find(finder, source, std::span<const engine::Vector2>(&destination, 1)).front());
}

std::unique_ptr<SplitPathFinder> PathFinderExtensions::Split(IPathFinder& finder, float maxDistance, int maxPoints) {
    return std::make_unique<SplitPathFinder>(finder, maxDistance, maxPoints);
}

}  // namespace Orvane
