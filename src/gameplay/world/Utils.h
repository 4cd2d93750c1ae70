#pragma once

#include <optional>

#include "gameplay/config/AppConfig.h"
#include "platform/core/Vector.h"

namespace Orvane {
class IMatrix;
}

namespace App {

// Where a bounded step toward a target ends: the new position, the distance left over once the
// target is reached (0 otherwise), and whether it was reached.
struct TranslateResult {
    engine::Vector2 position;
    float leftover = 0.0f;
    bool reached = false;
};

// The game's grid helpers. Map cell (x, y) is centred on the point (x, y). A cell is safe when
// it is passable for the ground mask and costs at most the plain walking cost: no wall and no
// danger entry lies on it.
struct Utils {
    // A step of at most distance along direction (a unit vector toward target).
    [[nodiscard]] static TranslateResult Translate(engine::Vector2 position, engine::Vector2 target,
                                                   engine::Vector2 direction, float distance);
    // Every cell the position covers is safe. Within a quarter cell of a centre a coordinate
    // covers that one cell, otherwise the cells either side. A position that names no cell (not
    // finite, or beyond the cell range) is never safe.
    [[nodiscard]] static bool IsSafe(engine::Vector2 position, Orvane::IMatrix& matrix);
    [[nodiscard]] static bool IsSafe(int x, int y, Orvane::IMatrix& matrix);
    // The first safe cell the position covers (x candidates outer, the higher cell first), as
    // its centre.
    [[nodiscard]] static std::optional<engine::Vector2> GetSafePositionAround(engine::Vector2 position,
                                                                              Orvane::IMatrix& matrix);
    // Squared distance below 0.02.
    [[nodiscard]] static bool Approximately(engine::Vector2 lhs, engine::Vector2 rhs);
    // Two tanks centred at p1 and p2 overlap. Inline: movement tests ask it per tank pair.
    [[nodiscard]] static bool IsCollide(engine::Vector2 p1, engine::Vector2 p2) {
        const float reach = 2.0f * AppConfig::TankCellSize;
        return (p1 - p2).SqrMagnitude() < reach * reach;
    }
};

}  // namespace App
