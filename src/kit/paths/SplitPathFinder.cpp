/*
 * Forwards searches and cost queries to the wrapped finder and alters only its traces, filling
 * long segments with evenly spaced points. The object itself holds just the two limits, so search
 * results stay in the wrapped finder.
 */
#include "kit/paths/SplitPathFinder.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Format.h"

namespace Orvane {

SplitPathFinder::SplitPathFinder(IPathFinder& pathFinder, float maxDistance, int maxPoints)
    : _pathFinder(pathFinder), _maxDistance(maxDistance), _maxPoints(maxPoints) {
    // A distance of 0 or less would never reach the end of a segment.
    if (!(maxDistance > 0.0f)) {
        throw std::invalid_argument(engine::Format("Invalid max distance: {0}", maxDistance));
    }
    if (maxPoints < 0) {
        throw std::invalid_argument(engine::Format("Invalid max points: {0}", maxPoints));
    }
}

void SplitPathFinder::Process(engine::Vector2 source, std::span<const Cell> destinations) {
    _pathFinder.Process(source, destinations);
}

float SplitPathFinder::GetCost(Cell position) { return _pathFinder.GetCost(position); }

std::optional<Path> SplitPathFinder::Trace(Cell position) {
    std::optional<Path> inner = _pathFinder.Trace(position);
    if (!inner) {
        return std::nullopt;
    }
    // The constructor refuses negative counts, which this cast would turn into a huge limit. A
    // limit of 0 gives an empty path, not a missing one.
    const std::size_t maxPoints = static_cast<std::size_t>(_maxPoints);
    Path out;
    out.reserve(std::min(inner->size(), maxPoints));
    for (std::size_t b = 0; b + 1 < inner->size(); ++b) {
        if (out.size() >= maxPoints) {
            return out;
        }
        const engine::Vector2 start = (*inner)[b];
        out.push_back(start);
        const engine::Vector2 segment = (*inner)[b + 1] - start;
        const float length = segment.Length();
        // Also catches repeated points, whose zero length would otherwise be divided by below.
        if (length < _maxDistance) {
            continue;
        }
        const engine::Vector2 unit = segment / length;
        // The strict comparison leaves the segment's end to the next start or the final push. With
        // a spacing of 1, length 2 adds only the point at 1, and length 2.5 adds those at 1 and 2.
        for (int k = 1; static_cast<float>(k) * _maxDistance < length; ++k) {
            if (out.size() >= maxPoints) {
                return out;
            }
            out.push_back(start + unit * (static_cast<float>(k) * _maxDistance));
        }
    }
    if (!inner->empty() && out.size() < maxPoints) {
        out.push_back(inner->back());
    }
    return out;
}

}  // namespace Orvane
