/*
 * Checks the conversions between directions, vectors, cells and angles, and the turns from one
 * direction to another. One table drives the regular cases in both ways, and the later tests cover
 * wrapped angles, input that matches no direction and enumeration values out of range. Bad angles
 * are logged and answered with Right, bad vectors give an empty optional, and bad enumeration
 * values throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/common/MoveDirection.h"
#include "platform/core/Console.h"

namespace {

using Orvane::Cell;
using Orvane::MoveDirection;
using Ext = Orvane::MoveDirectionExtensions;

// One direction with its unit vector, its angle in degrees counter-clockwise from Right, and its
// neighbours. A left turn adds 90 degrees: Up at 90 goes to Left at 180.
struct Row {
    MoveDirection direction;
    float x, y;
    float angle;
    MoveDirection opposite, left, right;
};

TEST(MoveDirection, TableOfConversionsAndTurns) {
    const Row rows[] = {
        {MoveDirection::Left, -1, 0, 180, MoveDirection::Right, MoveDirection::Down, MoveDirection::Up},
        {MoveDirection::Right, 1, 0, 0, MoveDirection::Left, MoveDirection::Up, MoveDirection::Down},
        {MoveDirection::Up, 0, 1, 90, MoveDirection::Down, MoveDirection::Left, MoveDirection::Right},
        {MoveDirection::Down, 0, -1, 270, MoveDirection::Up, MoveDirection::Right, MoveDirection::Left},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.direction));
        EXPECT_EQ(Ext::ToVector2(r.direction).x, r.x);
        EXPECT_EQ(Ext::ToVector2(r.direction).y, r.y);
        EXPECT_EQ(Ext::ToVector2Int(r.direction), (Cell{static_cast<int>(r.x), static_cast<int>(r.y)}));
        EXPECT_EQ(Ext::ComputeAngle(r.direction), r.angle);
        EXPECT_EQ(Ext::GetOpposite(r.direction), r.opposite);
        EXPECT_EQ(Ext::GetLeftTurn(r.direction), r.left);
        EXPECT_EQ(Ext::GetRightTurn(r.direction), r.right);
        EXPECT_EQ(Ext::GetTurn(r.direction, true), r.left);
        EXPECT_EQ(Ext::GetTurn(r.direction, false), r.right);
        EXPECT_EQ(Ext::ToMoveDirection(r.angle), r.direction);
        EXPECT_EQ(Ext::ToMoveDirection(Ext::ToVector2(r.direction)), r.direction);
        EXPECT_EQ(Ext::IsVertical(r.direction), r.direction == MoveDirection::Up || r.direction == MoveDirection::Down);
        EXPECT_EQ(Ext::GetDelta(r.direction, r.direction, true), 0);
        // GetDelta counts quarter turns in the sense chosen by the flag. From Up to Left is one
        // step turning left but three turning right, while the opposite is two.
        EXPECT_EQ(Ext::GetDelta(r.direction, r.left, true), 1);
        EXPECT_EQ(Ext::GetDelta(r.direction, r.left, false), 3);
        EXPECT_EQ(Ext::GetDelta(r.direction, r.opposite, false), 2);
    }
}

TEST(MoveDirection, AnglesWrapAndTolerateRounding) {
    engine::ConsoleCapture capture;
    // -90 + 360 = 270, which is Down. Likewise 450 - 360 = 90 is Up.
    EXPECT_EQ(Ext::ToMoveDirection(-90.0f), MoveDirection::Down);
    EXPECT_EQ(Ext::ToMoveDirection(450.0f), MoveDirection::Up);
    // Lies 0.0005 short of a full turn, so it has to be matched to 360 and wrapped to 0 instead of
    // being reported as invalid.
    EXPECT_EQ(Ext::ToMoveDirection(359.9995f), MoveDirection::Right);
    EXPECT_EQ(Ext::ToMoveDirection(-720.0f), MoveDirection::Right);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(MoveDirection, InvalidAngleLogsAndAnswersRight) {
    engine::ConsoleCapture capture;
    EXPECT_EQ(Ext::ToMoveDirection(45.0f), MoveDirection::Right);
    EXPECT_EQ(Ext::ToMoveDirection(std::numeric_limits<float>::quiet_NaN()), MoveDirection::Right);
    // One line for each bad angle. NaN compares unequal to everything, so it too must end in the
    // invalid branch.
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "Invalid angle: 45");
}

TEST(MoveDirection, VectorsOffTheAxesGiveNoDirection) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Ext::ToMoveDirection(engine::Vector2{0.0f, 0.0f}), std::nullopt);
    EXPECT_EQ(Ext::ToMoveDirection(engine::Vector2{1.0f, 1.0f}), std::nullopt);
    EXPECT_EQ(Ext::ToMoveDirection(engine::Vector2{nan, 0.0f}), std::nullopt);
    // Only the axis and the sign count: the vector need not have length 1.
    EXPECT_EQ(Ext::ToMoveDirection(engine::Vector2{-0.5f, 0.0f}), MoveDirection::Left);
}

TEST(MoveDirection, ValuesOutsideTheEnumerationAreRefused) {
    const auto bad = static_cast<MoveDirection>(7);
    EXPECT_THROW((void)Ext::ToVector2(bad), std::out_of_range);
    EXPECT_THROW((void)Ext::GetTurn(bad, true), std::out_of_range);
    // GetDelta reports a bad value with a different exception family: std::out_of_range is a
    // logic_error, so a handler for one does not catch the other.
    EXPECT_THROW((void)Ext::GetDelta(MoveDirection::Up, bad, true), std::runtime_error);
}

}  // namespace
