#pragma once

#include <cstdint>
#include <optional>

#include "core/common/Cell.h"
#include "platform/core/Vector.h"

namespace Orvane {

// The four grid directions. Angles are degrees counter-clockwise from +x, with y up.
enum class MoveDirection : std::int32_t {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
};

// Conversions and turns. Operations taking a direction throw std::out_of_range for a value
// outside 0 to 3.
struct MoveDirectionExtensions {
    [[nodiscard]] static engine::Vector2 ToVector2(MoveDirection direction);
    [[nodiscard]] static Cell ToVector2Int(MoveDirection direction);
    [[nodiscard]] static float ComputeAngle(MoveDirection direction);
    [[nodiscard]] static MoveDirection GetOpposite(MoveDirection direction);
    // The counter-clockwise quarter turn.
    [[nodiscard]] static MoveDirection GetLeftTurn(MoveDirection direction);
    // The clockwise quarter turn.
    [[nodiscard]] static MoveDirection GetRightTurn(MoveDirection direction);
    [[nodiscard]] static MoveDirection GetTurn(MoveDirection direction, bool isCcw);
    // The number of quarter turns in the given sense from direction to other (0 to 3).
    [[nodiscard]] static int GetDelta(MoveDirection direction, MoveDirection other, bool isCcw);
    [[nodiscard]] static bool IsVertical(MoveDirection direction);

    // The direction of an angle that is a multiple of 90 degrees (within 0.001, any number of
    // turns). Any other angle logs "Invalid angle: {0}" as an error and answers Right.
    [[nodiscard]] static MoveDirection ToMoveDirection(float angle);
    // The direction of an axis-aligned, non-zero vector; nothing for any other.
    [[nodiscard]] static std::optional<MoveDirection> ToMoveDirection(engine::Vector2 direction);
};

}  // namespace Orvane
