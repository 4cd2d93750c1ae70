/*
 * Answers questions about the four grid directions from one constant table indexed by the
 * direction's numeric value. Lookups go through Row, which rejects values outside the table, and
 * the clockwise turn and the quarter-turn count are composed from those lookups. The two
 * ToMoveDirection overloads work the other way, from an angle or a vector back to a direction,
 * without using the table.
 */
#include "core/common/MoveDirection.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/Format.h"

namespace Orvane {
namespace {

struct DirectionRow {
    engine::Vector2 vector;
    Cell cell;
    float angle;
    MoveDirection opposite;
    MoveDirection leftTurn;
};

// Row order must match the enum's values, Left 0 to Down 3, because Row indexes by value alone.
constexpr DirectionRow kRows[] = {
    {{-1.0f, 0.0f}, {-1, 0}, 180.0f, MoveDirection::Right, MoveDirection::Down},  // Left
    {{1.0f, 0.0f}, {1, 0}, 0.0f, MoveDirection::Left, MoveDirection::Up},         // Right
    {{0.0f, 1.0f}, {0, 1}, 90.0f, MoveDirection::Down, MoveDirection::Left},      // Up
    {{0.0f, -1.0f}, {0, -1}, 270.0f, MoveDirection::Up, MoveDirection::Right},    // Down
};

const DirectionRow& Row(MoveDirection direction) {
    const auto value = static_cast<std::int32_t>(direction);
    // A cast can put any 32-bit number in the enum, so the range is checked before it becomes an
    // index.
    if (value < 0 || value > 3) {
        throw std::out_of_range(
            "Specified argument was out of the range of valid values. (Parameter 'direction') "
            "Actual value was " +
            std::to_string(value) + ".");
    }
    return kRows[value];
}

}  // namespace

engine::Vector2 MoveDirectionExtensions::ToVector2(MoveDirection direction) { return Row(direction).vector; }

Cell MoveDirectionExtensions::ToVector2Int(MoveDirection direction) { return Row(direction).cell; }

float MoveDirectionExtensions::ComputeAngle(MoveDirection direction) { return Row(direction).angle; }

MoveDirection MoveDirectionExtensions::GetOpposite(MoveDirection direction) { return Row(direction).opposite; }

MoveDirection MoveDirectionExtensions::GetLeftTurn(MoveDirection direction) { return Row(direction).leftTurn; }

MoveDirection MoveDirectionExtensions::GetRightTurn(MoveDirection direction) {
    // A half turn plus a left turn is 270 degrees counter-clockwise, the same as 90 clockwise. Up
    // gives Down, whose left turn is Right.
    return GetLeftTurn(GetOpposite(direction));
}

MoveDirection MoveDirectionExtensions::GetTurn(MoveDirection direction, bool isCcw) {
    return isCcw ? GetLeftTurn(direction) : GetRightTurn(direction);
}

// Tests the four possible answers in turn. From Right to Up the result is 1 counter-clockwise and
// 3 clockwise.
int MoveDirectionExtensions::GetDelta(MoveDirection direction, MoveDirection other, bool isCcw) {
    if (direction == other) {
        return 0;
    }
    if (other == GetTurn(direction, isCcw)) {
        return 1;
    }
    if (other == GetOpposite(direction)) {
        return 2;
    }
    if (other == GetTurn(direction, !isCcw)) {
        return 3;
    }
    // For a valid direction the four tests cover all four directions, so only an out-of-range
    // other gets here.
    throw std::runtime_error("Invalid delta");
}

bool MoveDirectionExtensions::IsVertical(MoveDirection direction) {
    return direction == MoveDirection::Up || direction == MoveDirection::Down;
}

MoveDirection MoveDirectionExtensions::ToMoveDirection(float angle) {
    // Wraps into one turn; floor rounds down, so negative angles work too: -90 becomes -90 + 360 =
    // 270, which is Down.
    float a = angle - std::floor(angle / 360.0f) * 360.0f;
    a = std::clamp(a, 0.0f, 360.0f);
    constexpr float kTolerance = 0.001f;
    // A tiny negative angle can wrap to 360 itself, so both ends of the range mean Right.
    if (std::fabs(a) < kTolerance || std::fabs(a - 360.0f) < kTolerance) {
        return MoveDirection::Right;
    }
    if (std::fabs(a - 90.0f) < kTolerance) {
        return MoveDirection::Up;
    }
    if (std::fabs(a - 180.0f) < kTolerance) {
        return MoveDirection::Left;
    }
    if (std::fabs(a - 270.0f) < kTolerance) {
        return MoveDirection::Down;
    }
    engine::Console::Error(engine::Format("Invalid angle: {0}", angle));
    return MoveDirection::Right;
}

// Zero is compared exactly, with no tolerance: (0.5, 0) is Right, but (1, 0.001) has no direction.
std::optional<MoveDirection> MoveDirectionExtensions::ToMoveDirection(engine::Vector2 direction) {
    // A NaN component passes no sign test, so it falls through to "no value".
    if (direction.x != 0.0f && direction.y == 0.0f) {
        if (direction.x > 0.0f) return MoveDirection::Right;
        if (direction.x < 0.0f) return MoveDirection::Left;
    }
    if (direction.x == 0.0f && direction.y != 0.0f) {
        if (direction.y > 0.0f) return MoveDirection::Up;
        if (direction.y < 0.0f) return MoveDirection::Down;
    }
    return std::nullopt;
}

}  // namespace Orvane
