#pragma once

namespace Orvane {

// The cell a tile handler is working on. A processor reuses one record for every cell of a
// pass, so handlers read it during the call and never keep it.
struct GridInfo {
    int X = 0;
    int Y = 0;
    float Size = 1.0f;  // cell size in world units
};

}  // namespace Orvane
