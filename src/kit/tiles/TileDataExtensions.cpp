/*
 * Treats the two flags as a choice among four fixed angles, testing the flip first.
 */
#include "kit/tiles/TileDataExtensions.h"

#include "kit/tiles/ITileData.h"

namespace Orvane {

float TileDataExtensions::ComputeAngle(const ITileData& tile) {
    if (tile.IsFlippedX()) {
        return tile.IsRotated() ? 90.0f : 180.0f;
    }
    return tile.IsRotated() ? 270.0f : 0.0f;
}

}  // namespace Orvane
