/*
 * Checks the finders that choose a mover's next point from its position and direction: going
 * straight, turning at crossings, wandering, heading for a target, chasing or fleeing it, and
 * zigzagging along another finder's course. They are asked through Find, where no value means that
 * there is nowhere to go. Targets read a captured variable through a callback, so a test moves the
 * target by assigning that variable after the finder is built. Stub finders with fixed answers
 * show whether an inner finder was asked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PathTestGrid.h"
#include "kit/paths/BfsPathFinder.h"
#include "kit/paths/GenericPathFinder.h"
#include "kit/paths/SimplePositionFinders.h"
#include "kit/paths/TargetPositionFinders.h"
#include "kit/paths/Targets.h"
#include "platform/core/Random.h"

using engine::Vector2;
using Orvane::Cell;
using Orvane::Matrix;
using PathTest::Draw;
using Point = std::optional<Vector2>;

namespace {

// Room for rounding in the sines, cosines and ray hits; grid answers would match exactly.
constexpr float Near = 1e-4f;

void ExpectPoint(Point actual, Point expected) {
    // A failed ASSERT returns from this helper only, which is enough to keep the lines below from
    // reading an empty value; the calling test goes on.
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (expected) {
        EXPECT_NEAR(actual->x, expected->x, Near);
        EXPECT_NEAR(actual->y, expected->y, Near);
    }
}

// A 5 x 6 open matrix with walls at the listed cells.
Matrix Open(const std::vector<Cell>& walls) {
    Matrix matrix(5, 6);
    for (const Cell& wall : walls) {
        matrix.AddBlock(wall, PathTest::WallMask, 0.0f);
    }
    return matrix;
}

// A finder that answers a fixed point and counts its questions.
class FixedPositionFinder final : public Orvane::IPositionFinder {
public:
    explicit FixedPositionFinder(Point answer) : _answer(answer) {}
    Point Find(Vector2, std::optional<Vector2>) override {
        ++questions;
        return _answer;
    }
    int questions = 0;

private:
    Point _answer;
};

// A path finder that must not be asked.
class RefusingPathFinder final : public Orvane::IPathFinder {
public:
    // Records a failure without stopping the test, so a finder that should decide before searching
    // is caught if it does not.
    void Process(Vector2, std::span<const Cell>) override { ADD_FAILURE() << "searched"; }
    float GetCost(Cell) override { return 0.0f; }
    std::optional<Orvane::Path> Trace(Cell) override { return std::nullopt; }
};

TEST(StraightPositionFinderTest, KeepsGoingAlongAnAxis) {
    Matrix matrix = Open({{2, 4}});
    Orvane::StraightPositionFinder finder(matrix, PathTest::Mask, 0.0f);
    ExpectPoint(finder.Find({2, 3}, Vector2{1, 0}), Vector2{3, 3});
    // A diagonal lies along no single axis, so there is no straight course to keep.
    ExpectPoint(finder.Find({2, 3}, Vector2{1, 1}), std::nullopt);
    ExpectPoint(finder.Find({2, 3}, std::nullopt), std::nullopt);
    {
        SCOPED_TRACE("blocked");
        ExpectPoint(finder.Find({2, 3}, Vector2{0, 1}), std::nullopt);
    }
    {
        SCOPED_TRACE("across the edge");
        // (2, 3.5) is between (2, 3) and (2, 4), where no cell lies straight to the right.
        ExpectPoint(finder.Find({2, 3.5f}, Vector2{1, 0}), std::nullopt);
    }
    // Off every grid line the question itself is invalid and throws, while the cases above just go
    // unanswered.
    EXPECT_THROW((void)finder.Find({2.5f, 3.5f}, Vector2{1, 0}), std::out_of_range);
}

struct TurnCase {
    const char* name;
    std::vector<Cell> walls;
    Vector2 position;
    Point expected;
};

class TurnPositionFinderTest : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnPositionFinderTest, PrefersThePreferredTurnThenTheOtherThenStraightThenBack) {
    Matrix matrix = Open(GetParam().walls);
    // With true the preferred side is the left one: heading up from (2, 3), the open grid gives
    // (1, 3).
    Orvane::TurnPositionFinder finder(matrix, true, PathTest::Mask, 0.0f);
    ExpectPoint(finder.Find(GetParam().position, Vector2{0, 1}), GetParam().expected);
}

// The cases close one more exit at a time, so each shows the next choice in the order. A position
// off the grid lines gives no answer here, where the straight finder throws.
INSTANTIATE_TEST_SUITE_P(Crossings, TurnPositionFinderTest,
                         testing::Values(TurnCase{"AllOpen", {}, {2, 3}, Vector2{1, 3}},
                                         TurnCase{"LeftBlocked", {{1, 3}}, {2, 3}, Vector2{3, 3}},
                                         TurnCase{"SidesBlocked", {{1, 3}, {3, 3}}, {2, 3}, Vector2{2, 4}},
                                         TurnCase{"OnlyBack", {{1, 3}, {3, 3}, {2, 4}}, {2, 3}, Vector2{2, 2}},
                                         TurnCase{"Enclosed", {{1, 3}, {3, 3}, {2, 4}, {2, 2}}, {2, 3}, std::nullopt},
                                         TurnCase{"InsideASquare", {}, {2.5f, 3.5f}, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RandomPositionFinderTest, DrawsAnOpenNeighbour) {
    Matrix matrix = Open({{1, 3}, {3, 3}});
    Orvane::RandomPositionFinder finder(matrix, PathTest::Mask);
    // A fixed seed makes the run repeatable, but the check accepts either open cell and so does
    // not depend on the order of the draws.
    engine::Random::Seed(7);
    for (int i = 0; i < 20; ++i) {
        const Point found = finder.Find({2, 3}, std::nullopt);
        ASSERT_TRUE(found.has_value());
        EXPECT_TRUE(*found == (Vector2{2, 4}) || *found == (Vector2{2, 2}));
    }
    Matrix enclosed = Open({{1, 3}, {3, 3}, {2, 4}, {2, 2}});
    Orvane::RandomPositionFinder none(enclosed, PathTest::Mask);
    ExpectPoint(none.Find({2, 3}, std::nullopt), std::nullopt);
}

TEST(TargetPositionFinderTest, HeadsForATargetInLineWhenTheLineIsOpen) {
    // 0.1 off the agent's column x = 2 still counts as in line. The answer is the next cell of the
    // column, (2, 1), not a point leaning toward 2.1.
    Vector2 targetPosition{2.1f, 5};
    Orvane::CallbackTarget target([&] { return targetPosition; });
    Matrix open = Open({});
    Orvane::TargetPositionFinder finder(open, target, 6.0f, 0.5f, PathTest::Mask, 0.0f);
    ExpectPoint(finder.Find({2, 0}, std::nullopt), Vector2{2, 1});

    // The wall stands between the agent at y = 0 and the target at y = 5, and a target in line
    // behind a wall is no course.
    Matrix walled = Open({{2, 3}});
    Orvane::TargetPositionFinder blocked(walled, target, 6.0f, 0.5f, PathTest::Mask, 0.0f);
    ExpectPoint(blocked.Find({2, 0}, std::nullopt), std::nullopt);

    // Neither the row nor the column is shared now. The finder built above sees the move because
    // it reads the target anew.
    targetPosition = {4, 5};
    ExpectPoint(finder.Find({2, 0}, std::nullopt), std::nullopt);
    targetPosition = {0, 0.2f};
    {
        SCOPED_TRACE("same row, to the left");
        ExpectPoint(finder.Find({2, 0}, std::nullopt), Vector2{1, 0});
    }
}

TEST(ChasePositionFinderTest, FollowsTheFoundPathWithinItsLimits) {
    Vector2 targetPosition{2, 2};
    Orvane::CallbackTarget target([&] { return targetPosition; });
    RefusingPathFinder refusing;
    Orvane::ChasePositionFinder unasked(target, 3.0f, refusing);
    // Already at the target: its position is the answer and no search is made.
    ExpectPoint(unasked.Find({2, 2}, std::nullopt), Vector2{2, 2});
    {
        SCOPED_TRACE("dx + dy above the distance");
        // 2 + 2 = 4 is more than the limit of 3, so the chase is refused before the path finder is
        // asked.
        ExpectPoint(unasked.Find({0, 0}, std::nullopt), std::nullopt);
    }
    Orvane::ChasePositionFinder narrow(target, 10.0f, 1.0f, 10.0f, refusing);
    {
        SCOPED_TRACE("dx above its limit");
        // dx is 2 against a limit of 1; dy is 0 and the total of 2 is within 10, so only the dx
        // limit can refuse.
        ExpectPoint(narrow.Find({0, 2}, std::nullopt), std::nullopt);
    }

    Matrix matrix = Open({{1, 1}});
    auto astar = Orvane::GenericPathFinder::CreateAStar(matrix, PathTest::Mask);
    Orvane::ChasePositionFinder chase(target, 4.0f, *astar);
    // The wall at (1, 1) closes the direct way, so the path of length 3 goes up first. The answer
    // is its first step, not the target.
    ExpectPoint(chase.Find({0, 1}, std::nullopt), Vector2{0, 2});
    targetPosition = {4, 1};
    // dx + dy is 4, within 4.5, so the search runs; the detour of 1 up, 4 across and 1 down is
    // then too long.
    Orvane::ChasePositionFinder shortLeash(target, 4.5f, *astar);
    {
        SCOPED_TRACE("the path around the wall is 6 long");
        ExpectPoint(shortLeash.Find({0, 1}, std::nullopt), std::nullopt);
    }
}

TEST(EscapePositionFinderTest, StepsToTheNeighbourFarthestFromTheTarget) {
    Vector2 targetPosition{0, 2};
    Orvane::CallbackTarget target([&] { return targetPosition; });
    // Open to the left and right only: (1, 2) is 1 step from the target, (3, 2) three.
    Matrix matrix = Open({{2, 3}, {2, 1}});
    Orvane::BfsPathFinder bfs(matrix, PathTest::Mask);
    Orvane::EscapePositionFinder finder(matrix, target, 3.0f, bfs, PathTest::Mask);
    ExpectPoint(finder.Find({2, 2}, std::nullopt), Vector2{3, 2});

    // From (0, 1) the target is now 4 + 4 = 8 away against a limit of 1, so there is nothing to
    // flee and any neighbour but the wall at (1, 1) is accepted, even (-1, 1) left of the grid.
    targetPosition = {4, 5};
    engine::Random::Seed(3);
    Matrix corner = Open({{1, 1}});
    Orvane::EscapePositionFinder far(corner, target, 1.0f, bfs, PathTest::Mask);
    for (int i = 0; i < 10; ++i) {
        const Point found = far.Find({0, 1}, std::nullopt);
        ASSERT_TRUE(found.has_value());
        EXPECT_TRUE(*found == (Vector2{0, 2}) || *found == (Vector2{0, 0}) || *found == (Vector2{-1, 1}))
            << found->x << ", " << found->y;
    }
}

TEST(ZigzagPositionFinderTest, AlternatesSidesOfTheStraightCourse) {
    Matrix matrix(20, 20);
    FixedPositionFinder course(Vector2{15, 5});
    Orvane::ZigzagPositionFinder finder(course, matrix, 30.0f, 2.0f, PathTest::Mask, 0.0f);
    // 57.29578 is the number of degrees in a radian, so both values belong to a 30 degree turn.
    const float c = std::cos(30.0f / 57.29578f);
    const float s = std::sin(30.0f / 57.29578f);
    const Point first = finder.Find({5, 5}, std::nullopt);
    // The course runs along +x; the answer is 2 units away, turned 30 degrees to one side, about
    // (6.73, 6).
    ExpectPoint(first, Vector2{5 + 2 * c, 5 + 2 * s});
    // The direction just taken is passed back, as a moving agent would do, and the next answer
    // falls on the other side of the course. Passing that one back returns to the first side.
    const Vector2 heading = (*first - Vector2{5, 5}).Normalized();
    ExpectPoint(finder.Find({5, 5}, heading), Vector2{5 + 2 * c, 5 - 2 * s});
    ExpectPoint(finder.Find({5, 5}, Vector2{c, -s}), Vector2{5 + 2 * c, 5 + 2 * s});
}

TEST(ZigzagPositionFinderTest, StopsHalfACellBeforeABlockedCell) {
    Matrix matrix = Open({{4, 2}});
    FixedPositionFinder course(Vector2{4, 2});
    // An angle of 0 keeps the ray on the course, and the step of 4 would end at x = 5, beyond the
    // wall, so the wall decides where it stops.
    Orvane::ZigzagPositionFinder finder(course, matrix, 0.0f, 4.0f, PathTest::Mask, 0.0f);
    // The ray from (1, 2) enters the blocked cell at x = 3.5; half a cell short of it is x = 3.
    ExpectPoint(finder.Find({1, 2}, std::nullopt), Vector2{3, 2});
    FixedPositionFinder nothing(std::nullopt);
    Orvane::ZigzagPositionFinder idle(nothing, matrix, 30.0f, 4.0f, PathTest::Mask, 0.0f);
    // Without a course from the inner finder there is nothing to zigzag around.
    ExpectPoint(idle.Find({1, 2}, std::nullopt), std::nullopt);
}

TEST(DirectedPositionFinderTest, AsksTheInnerFinderOnlyWithADirection) {
    FixedPositionFinder inner(Vector2{1, 1});
    const auto finder = Orvane::PositionFinderExtensions::IfDirected(inner);
    ExpectPoint(finder->Find({0, 0}, std::nullopt), std::nullopt);
    // The inner finder is not asked and its answer thrown away; it is not asked at all.
    EXPECT_EQ(inner.questions, 0);
    ExpectPoint(finder->Find({0, 0}, Vector2{1, 0}), Vector2{1, 1});
    Orvane::NullPositionFinder none;
    ExpectPoint(none.Find({0, 0}, Vector2{1, 0}), std::nullopt);
}

TEST(TargetsTest, ReadTheirSourceAtEveryUse) {
    int reads = 0;
    // Each read returns its own number as x, so a target that cached its position would give 1
    // twice.
    Orvane::CallbackTarget target([&] { return Vector2{static_cast<float>(++reads), 0}; });
    EXPECT_EQ(target.Position(), (Vector2{1, 0}));
    EXPECT_EQ(target.Position(), (Vector2{2, 0}));
    // An empty callback is accepted at construction and fails only when the position is read; the
    // missing body below behaves the same way.
    Orvane::CallbackTarget empty(nullptr);
    EXPECT_THROW((void)empty.Position(), std::logic_error);
    Orvane::Physics2DTarget noBody(nullptr);
    EXPECT_THROW((void)noBody.Position(), std::logic_error);
}

}  // namespace
