/*
 * Checks which cells PathUtils returns for a continuous position, in what order and with which
 * direction. Each table row goes through one of the two lookup methods and is compared item by
 * item, while a separate test feeds in coordinates that must throw.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "kit/paths/PathUtils.h"

using Orvane::Cell;
using Orvane::MoveDirection;
using Orvane::PathUtils;

namespace {

struct Expected {
    Cell cell;
    std::optional<MoveDirection> direction;
};

struct CellsCase {
    engine::Vector2 position;
    bool fourWay;
    std::vector<Expected> cells;
};

class PathUtilsCellsTest : public testing::TestWithParam<CellsCase> {};

TEST_P(PathUtilsCellsTest, ListsTheCellsTouchingAPositionInOrder) {
    const auto& param = GetParam();
    const auto cells = param.fourWay ? PathUtils::FindFourWayPositions(param.position)
                                     : PathUtils::FindNearestPositions(param.position);
    // Stops the test on a mismatch, because the loop would read past the expected list if more
    // cells came back.
    ASSERT_EQ(cells.Size(), param.cells.size());
    for (std::size_t i = 0; i < cells.Size(); ++i) {
        EXPECT_EQ(cells[i].cell, param.cells[i].cell) << i;
        EXPECT_EQ(cells[i].direction, param.cells[i].direction) << i;
    }
}

constexpr auto None = std::nullopt;

// With only y fractional, as in (2, 3.5), both lookups give the cell below, then the one above. At
// x = -0.5 the lower cell is -1, so rounding goes down, not toward zero. With both fractional, x
// varies fastest.
INSTANTIATE_TEST_SUITE_P(
    Positions, PathUtilsCellsTest,
    testing::Values(CellsCase{{2, 3}, false, {{{2, 3}, None}}},
                    CellsCase{{2, 3},
                              true,
                              {{{2, 4}, MoveDirection::Up},
                               {{2, 2}, MoveDirection::Down},
                               {{3, 3}, MoveDirection::Right},
                               {{1, 3}, MoveDirection::Left}}},
                    CellsCase{{2, 3.5f}, false, {{{2, 3}, MoveDirection::Down}, {{2, 4}, MoveDirection::Up}}},
                    CellsCase{{2, 3.5f}, true, {{{2, 3}, MoveDirection::Down}, {{2, 4}, MoveDirection::Up}}},
                    CellsCase{{-0.5f, 3}, false, {{{-1, 3}, MoveDirection::Left}, {{0, 3}, MoveDirection::Right}}},
                    CellsCase{{2.25f, 3.75f}, true, {{{2, 3}, None}, {{3, 3}, None}, {{2, 4}, None}, {{3, 4}, None}}}));

TEST(PathUtilsTest, RefusesPositionsOutsideTheCellRange) {
    EXPECT_THROW((void)PathUtils::FindNearestPositions({std::numeric_limits<float>::infinity(), 0}), std::out_of_range);
    EXPECT_THROW((void)PathUtils::FindFourWayPositions({0, std::numeric_limits<float>::quiet_NaN()}),
                 std::out_of_range);
    // This value is finite but below the smallest 32-bit int, about -2.147e9, so a finiteness
    // check alone would not refuse it.
    EXPECT_THROW((void)PathUtils::FindFourWayPositions({0, -3e9f}), std::out_of_range);
}

}  // namespace
