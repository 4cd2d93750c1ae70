/*
 * Helps the hero round corners by sometimes replacing the requested direction with a sideways one.
 * GetDirection takes the inner detector's direction and the hero's position, then probes the two
 * cells ahead that the hero's width may touch. If exactly one holds an unbreakable block and the
 * hero is far enough from both lanes, it steers toward the free lane; otherwise the request passes
 * unchanged. One position unit is one map cell, so rounding a position gives tile coordinates.
 */
#include "gameplay/input/SmoothInputDetector.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/world/Block.h"
#include "gameplay/world/IMapManager.h"

namespace App {
namespace {

// The nearest integer, halves to even (the default rounding mode).
int Nearest(float value) { return static_cast<int>(std::nearbyint(value)); }

// Indexed by axis, so the same code serves horizontal and vertical pushes.
struct CellXY {
    int v[2];
};

// Null for a missing tile, an empty one, or an entity that is not a Block. Breakable blocks are
// returned too; GetDirection sorts them out later.
const Block* HardBlock(const std::optional<MapTile>& tile) {
    return tile && tile->Entity != nullptr ? dynamic_cast<const Block*>(tile->Entity) : nullptr;
}

}  // namespace

SmoothInputDetector::SmoothInputDetector(std::shared_ptr<IInputDetector> detector,
                                         std::shared_ptr<ICharacterManager> characterManager,
                                         std::shared_ptr<IMapManager> mapManager)
    : _detector(std::move(detector)),
      _characterManager(std::move(characterManager)),
      _mapManager(std::move(mapManager)),
      _axisThreshold(0.02f),
      _lowerThreshold(0.15f),
      _upperThreshold(0.05f) {}

bool SmoothInputDetector::IsPressed(ButtonControllerType type) { return _detector->IsPressed(type); }

engine::Vector2 SmoothInputDetector::GetDirection() {
    const engine::Vector2 d = _detector->GetDirection();
    if (d.SqrMagnitude() < 1e-10f) return d;
    const engine::Vector2 position = _characterManager->Position();
    const float p[2] = {position.x, position.y};
    const float dv[2] = {d.x, d.y};
    const int c[2] = {Nearest(p[0]), Nearest(p[1])};
    for (int i = 0; i < 2; ++i) {
        const int j = 1 - i;
        // A NaN gets past the zero test above, because comparing it with anything is false.
        if (std::isnan(dv[i])) throw std::out_of_range("direction");
        if (dv[i] == 0.0f) continue;
        const int s = dv[i] > 0.0f ? 1 : -1;
        // Not yet at the cell boundary the push leads into: nothing to steer around.
        if ((s == 1 && p[i] < c[i] - _axisThreshold) || (s == -1 && p[i] > c[i] + _axisThreshold)) continue;

        CellXY a{};
        CellXY b{};
        a.v[i] = b.v[i] = Nearest(p[i]);
        // Half a cell to each side finds the two lanes. At (3.0, 5.3) pushed right, 4.8 and 5.8
        // round to rows 5 and 6, so cells (4, 5) and (4, 6) are probed. If only (4, 5) is blocked,
        // the result is (0, 1).
        a.v[j] = Nearest(p[j] - 0.5f);
        b.v[j] = Nearest(p[j] + 0.5f);
        const auto tileA = _mapManager->GetTile(a.v[0] + (i == 0 ? s : 0), a.v[1] + (i == 1 ? s : 0));
        const auto tileB = _mapManager->GetTile(b.v[0] + (i == 0 ? s : 0), b.v[1] + (i == 1 ? s : 0));
        const Block* blockA = HardBlock(tileA);
        const Block* blockB = HardBlock(tileB);
        // Both blocked leaves no free lane, and both free leaves nothing to avoid.
        if ((blockA != nullptr) == (blockB != nullptr)) continue;

        const CellXY& k = blockA != nullptr ? a : b;
        const CellXY& o = blockA != nullptr ? b : a;
        const Block* block = blockA != nullptr ? blockA : blockB;
        // A breakable block is never steered around. Within 0.15 of the blocked lane the hero
        // keeps pushing at the block, and within 0.05 of the free lane it resumes the requested
        // direction.
        if (block->Config().IsDestroyable() || std::fabs(p[j] - static_cast<float>(k.v[j])) < _lowerThreshold ||
            std::fabs(p[j] - static_cast<float>(o.v[j])) < _upperThreshold) {
            continue;
        }
        return {static_cast<float>(o.v[0] - k.v[0]), static_cast<float>(o.v[1] - k.v[1])};
    }
    return d;
}

}  // namespace App
