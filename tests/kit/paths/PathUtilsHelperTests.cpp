/*
 * Checks the static helpers for moving along grid lines: choosing the next cell in a direction,
 * stepping a limited distance toward a target, and trimming a path to the points between a source
 * and a destination. Cells are centred on whole coordinates, so a position with one half
 * coordinate lies between two neighbouring cells.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/paths/PathUtils.h"

using engine::Vector2;
using Orvane::Cell;
using Orvane::MoveDirection;
using Orvane::Path;
using Orvane::PathUtils;

namespace {

struct FindCase {
    Vector2 position;
    MoveDirection direction;
    // No value means that the direction leaves the grid line the position is on.
    std::optional<Cell> expected;
};

class FindPositionTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindPositionTest, AnswersTheNextCellInADirection) {
    EXPECT_EQ(PathUtils::FindPosition(GetParam().position, GetParam().direction), GetParam().expected);
}

// From a cell's centre the answer is the neighbour, and up raises y. From (2, 3.5), between two
// cells of a column, up and down give those two cells, (2, 4) and (2, 3), while left has no cell
// to lead to.
INSTANTIATE_TEST_SUITE_P(Positions, FindPositionTest,
                         testing::Values(FindCase{{2, 3}, MoveDirection::Left, Cell{1, 3}},
                                         FindCase{{2, 3}, MoveDirection::Right, Cell{3, 3}},
                                         FindCase{{2, 3}, MoveDirection::Up, Cell{2, 4}},
                                         FindCase{{2, 3}, MoveDirection::Down, Cell{2, 2}},
                                         FindCase{{2, 3.5f}, MoveDirection::Up, Cell{2, 4}},
                                         FindCase{{2, 3.5f}, MoveDirection::Down, Cell{2, 3}},
                                         FindCase{{2, 3.5f}, MoveDirection::Left, std::nullopt},
                                         FindCase{{2.5f, 3}, MoveDirection::Left, Cell{2, 3}},
                                         FindCase{{2.5f, 3}, MoveDirection::Right, Cell{3, 3}},
                                         FindCase{{2.5f, 3}, MoveDirection::Up, std::nullopt}));

TEST(FindPositionTest, OffTheGridLinesOrAnInvalidDirectionFails) {
    // Both coordinates are fractional, so the position is on no grid line at all; that throws
    // instead of giving no answer.
    EXPECT_THROW((void)PathUtils::FindPosition({2.5f, 3.5f}, MoveDirection::Up), std::out_of_range);
    try {
        (void)PathUtils::FindPosition({2, 3}, static_cast<MoveDirection>(7));
        FAIL();
    } catch (const std::out_of_range& error) {
        // An off-grid position throws the same type, so the text has to show that the direction
        // was the cause.
        EXPECT_NE(std::string(error.what()).find("direction"), std::string::npos);
    }
    // Between two cells the same invalid direction gives no answer instead of throwing.
    EXPECT_EQ(PathUtils::FindPosition({2, 3.5f}, static_cast<MoveDirection>(7)), std::nullopt);
}

TEST(TranslateTest, StepsAtMostTheDistanceAndStopsOnTheTarget) {
    const Orvane::TranslateResult partial = PathUtils::Translate({0, 0}, {1, 0}, {1, 0}, 0.4f);
    EXPECT_EQ(partial.position, (Vector2{0.4f, 0}));
    EXPECT_FLOAT_EQ(partial.leftover, 0.0f);
    EXPECT_FALSE(partial.reached);

    // The target is 1 away, so 1.5 - 1 = 0.5 of the distance is handed back for the caller to use.
    const Orvane::TranslateResult past = PathUtils::Translate({0, 0}, {1, 0}, {1, 0}, 1.5f);
    EXPECT_EQ(past.position, (Vector2{1, 0}));
    EXPECT_FLOAT_EQ(past.leftover, 0.5f);
    EXPECT_TRUE(past.reached);

    // A distance that exactly equals the way left counts as reached, not as a partial step.
    const Orvane::TranslateResult exact = PathUtils::Translate({0, 0}, {0, 1}, {0, 1}, 1.0f);
    EXPECT_EQ(exact.position, (Vector2{0, 1}));
    EXPECT_TRUE(exact.reached);
}

TEST(NormalizePathTest, DropsEndsAtOrBesideTheSourceAndDestination) {
    const std::vector<Vector2> straight{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    // The length runs from source to destination, 3 here, although the two points kept are only 1
    // apart.
    const Orvane::PathResult a = PathUtils::NormalizePath({0, 0}, {3, 0}, straight);
    EXPECT_EQ(*a.positions, Path({{1, 0}, {2, 0}}));
    EXPECT_FLOAT_EQ(a.length, 3.0f);

    // A source between the first two points is on the first segment.
    const std::vector<Vector2> fromBetween{{1, 0}, {2, 0}, {3, 0}};
    // (1, 0) lies behind the source and is dropped. The length is 0.5 to (2, 0) plus 1 to the
    // destination.
    const Orvane::PathResult b = PathUtils::NormalizePath({1.5f, 0}, {3, 0}, fromBetween);
    EXPECT_EQ(*b.positions, Path({{2, 0}}));
    EXPECT_FLOAT_EQ(b.length, 1.5f);

    const std::vector<Vector2> single{{2, 2}};
    // The only point lies on neither end, so it stays, and the length is 1 + 1.
    const Orvane::PathResult c = PathUtils::NormalizePath({2, 1}, {2, 3}, single);
    EXPECT_EQ(*c.positions, Path({{2, 2}}));
    EXPECT_FLOAT_EQ(c.length, 2.0f);

    // An empty path throws, even when source and destination coincide.
    EXPECT_THROW((void)PathUtils::NormalizePath({0, 0}, {0, 0}, std::vector<Vector2>{}), std::out_of_range);
}

}  // namespace
