/*
 * Checks how console lines are captured or printed, and the basic arithmetic of the vector types.
 * A ConsoleCapture collects lines while it is in scope, and captures may nest; with none alive,
 * output goes to stderr, which the second test reads through gtest.
 */
#include "platform/core/Console.h"

#include <gtest/gtest.h>

#include "platform/core/Vector.h"

namespace {

using engine::Console;
using engine::ConsoleCapture;
using engine::LogLevel;

TEST(ConsoleTest, CaptureCollectsLinesVerbatimWithTheirLevel) {
    // The outer capture also receives what the inner one collects: two lines from the inner scope
    // plus the error make three.
    ConsoleCapture outer;
    {
        ConsoleCapture inner;
        Console::Info("value {0} at 100%s %n");
        // The second argument asks for a stack trace, which the captured line records as a flag.
        Console::Warning("careful", true);
        EXPECT_EQ(inner.Lines().size(), 2u);
    }
    Console::Error("broken");
    ASSERT_EQ(outer.Lines().size(), 3u);
    EXPECT_EQ(outer.Lines()[0].text, "value {0} at 100%s %n");
    EXPECT_EQ(outer.Lines()[1].level, LogLevel::Warning);
    EXPECT_TRUE(outer.Lines()[1].withStackTrace);
    EXPECT_EQ(outer.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(outer.Contains(LogLevel::Error, "brok"));
    EXPECT_FALSE(outer.Contains(LogLevel::Info, "brok"));
}

TEST(ConsoleTest, UncapturedLinesWithStackTracesPrint) {
    testing::internal::CaptureStderr();
    Console::Error("printed %d", true);
    const std::string printed = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can only match at the start, so this is a starts-with
    // check.
    EXPECT_EQ(printed.rfind("[error] printed %d", 0), 0u);
    EXPECT_NE(printed.find("\n  at "), std::string::npos);
}

TEST(VectorTest, ArithmeticAndNormalisation) {
    using engine::Vector2;
    using engine::Vector3;
    EXPECT_EQ((Vector2{1, 2} + Vector2{3, 4}) * 2.0f, (Vector2{8, 12}));
    EXPECT_EQ((Vector2{3, 4}.Length()), 5.0f);
    EXPECT_EQ(Vector2::Dot({1, 2}, {3, 4}), 11.0f);
    EXPECT_EQ((Vector2{0, 3}.Normalized()), (Vector2{0, 1}));
    EXPECT_EQ((Vector2{1e-6f, 0}.Normalized()), (Vector2{}));  // too short to have a direction
    EXPECT_EQ((Vector3{1, 2, 3} - Vector3{1, 1, 1}), (Vector3{0, 1, 2}));
    EXPECT_EQ((Vector3{0, 0, 2}.Normalized()), (Vector3{0, 0, 1}));
    EXPECT_EQ(Vector3::FromXY({1, 2}, 3).XY(), (Vector2{1, 2}));
    // 4 + 9 + 36 = 49, with no square root taken.
    EXPECT_EQ((Vector3{2, 3, 6}.SqrMagnitude()), 49.0f);
}

}  // namespace
