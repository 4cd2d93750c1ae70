#pragma once

namespace Orvane {

class ITileData;

struct TileDataExtensions {
    // The tile's rotation in degrees from its horizontal flip and quarter turn: flipped and turned
    // 90, flipped 180, turned 270, neither 0. The vertical flip plays no part.
    [[nodiscard]] static float ComputeAngle(const ITileData& tile);
};

}  // namespace Orvane
