/*
 * Runs A*, Theta* and lazy Theta* searches on small drawn grids and compares costs and traces with
 * values worked out by hand. Draw turns text rows into a matrix, Make builds a finder over it, and
 * Process must run before GetCost and Trace are asked about a cell. Table cases pin known routes,
 * while the tests run for every rule check properties such as soundness, reuse of one finder and
 * links. The last tests cover seeds outside the grid, matrix edits between searches, and the
 * conversion of continuous destinations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PathTestGrid.h"
#include "kit/paths/GenericPathFinder.h"
#include "kit/paths/PathFinderExtensions.h"

using engine::Vector2;
using Orvane::Cell;
using Orvane::GenericPathFinder;
using Orvane::IPathFinder;
using Orvane::Path;
using Orvane::PathFinderExtensions;
using PathTest::Draw;

namespace {

// Both the Theta* finders and PathTest::IsClear receive these two values. If they differed, a
// segment that the finder accepted could be judged blocked by the check, or the reverse.
constexpr float Offset = 0.25f;
constexpr float MaxCost = 100.0f;

enum class Rule { AStar, Theta, LazyTheta };

std::unique_ptr<IPathFinder> Make(Rule rule, Orvane::IMatrix& matrix) {
    switch (rule) {
        case Rule::AStar:
            return GenericPathFinder::CreateAStar(matrix, PathTest::Mask);
        case Rule::Theta:
            return GenericPathFinder::CreateThetaStar(matrix, PathTest::Mask, Offset, MaxCost, false);
        case Rule::LazyTheta:
            return GenericPathFinder::CreateThetaStar(matrix, PathTest::Mask, Offset, MaxCost, true);
    }
    // Reached only if rule holds a value outside the three enumerators, since each case returns.
    return nullptr;
}

struct SearchCase {
    const char* name;
    Rule rule;
    std::vector<std::string> rows;
    Vector2 source;
    Cell destination;
    float cost;
    std::vector<Vector2> trace;  // empty: only the cost and the path's soundness are checked
};

class SearchTest : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchTest, FindsTheKnownShortestPath) {
    const SearchCase& c = GetParam();
    Orvane::Matrix matrix = Draw(c.rows);
    auto finder = Make(c.rule, matrix);
    const Cell destinations[] = {c.destination};
    finder->Process(c.source, destinations);
    EXPECT_NEAR(finder->GetCost(c.destination), c.cost, 1e-4f);
    const auto trace = finder->Trace(c.destination);
    ASSERT_TRUE(trace.has_value());
    SCOPED_TRACE(PathTest::ToString(*trace));
    // The source and the destination's centre are separate entries even when they coincide: Theta*
    // from (2, 2) to cell (2, 2) gives {2, 2} twice.
    ASSERT_GE(trace->size(), 2u);
    EXPECT_EQ(trace->front(), c.source);
    EXPECT_EQ(trace->back(), Orvane::Internal::CellCentre(c.destination));
    // Several grid routes can tie for the lowest cost, as in the 12-step walk through the gap, so
    // those cases leave the trace empty instead of fixing one of the tied routes.
    if (!c.trace.empty()) {
        EXPECT_EQ(*trace, Path(c.trace));
    }
    if (c.rule == Rule::AStar) {
        // Starts at 2 because the first leg runs from the source to a seed cell and need not be a
        // full step: from (0.5, 0) to (1, 0) it is 0.5 long.
        for (std::size_t i = 2; i < trace->size(); ++i) {
            EXPECT_FLOAT_EQ(Vector2::Distance((*trace)[i - 1], (*trace)[i]), 1.0f) << "grid steps only";
        }
    } else {
        EXPECT_TRUE(PathTest::IsClear(matrix, *trace, Offset, MaxCost)) << "every any-angle segment is in sight";
        EXPECT_NEAR(PathTest::Length(*trace), c.cost, 1e-4f) << "on cells without costs the cost is the length";
    }
}

const std::vector<std::string> Open5{".....", ".....", ".....", ".....", "....."};
// Rows are drawn top first, so the last string is y = 0 and the digit sits at (2, 0), in the
// middle of the straight route from (0, 0) to (3, 0).
const std::vector<std::string> Dear20{".....", ".....", ".....", ".....", "..5.."};
// Here the digit is on the destination (3, 0) itself, and the expected cost stays at the 3 plain
// steps.
const std::vector<std::string> DearDestination{".....", ".....", ".....", ".....", "...5."};
// A wall across the middle with a gap on the right.
const std::vector<std::string> Walled{".....", ".....", "####.", ".....", "....."};

// Around the dear cell, A* climbs to y = 1 and comes back down, 5 steps in all. A source on a cell
// centre seeds its four neighbours at cost 1, so A* reaches the source's own cell at 1 + 1 = 2,
// where Theta* gives 0. From (0.5, 0) the seed (1, 0) costs 0.5, and two more steps make 2.5.
// Through the gap A* needs 4 + 4 + 4 = 12, while Theta* needs about 4.12 + 2 + 4.12 = 10.25.
INSTANTIATE_TEST_SUITE_P(
    Rules, SearchTest,
    testing::Values(
        SearchCase{"AStarStraight", Rule::AStar, Open5, {0, 0}, {3, 0}, 3.0f, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        SearchCase{"AStarAroundADearCell", Rule::AStar, Dear20, {0, 0}, {3, 0}, 5.0f, {}},
        SearchCase{"AStarDestinationCostNotCharged", Rule::AStar, DearDestination, {0, 0}, {3, 0}, 3.0f, {}},
        SearchCase{"AStarSourceBetweenCells",
                   Rule::AStar,
                   Open5,
                   {0.5f, 0},
                   {3, 0},
                   2.5f,
                   {{0.5f, 0}, {1, 0}, {2, 0}, {3, 0}}},
        SearchCase{"AStarSourceCellIsDestination", Rule::AStar, Open5, {2, 2}, {2, 2}, 2.0f, {}},
        SearchCase{"AStarThroughTheGap", Rule::AStar, Walled, {0, 0}, {0, 4}, 12.0f, {}},
        SearchCase{"ThetaOpen", Rule::Theta, Open5, {0, 0}, {3, 2}, std::sqrt(13.0f), {{0, 0}, {3, 2}}},
        SearchCase{"ThetaSourceCellIsDestination", Rule::Theta, Open5, {2, 2}, {2, 2}, 0.0f, {{2, 2}, {2, 2}}},
        // Cell centres in sight of each other around the wall's end: (4, 1) and (4, 3).
        SearchCase{"ThetaThroughTheGap",
                   Rule::Theta,
                   Walled,
                   {0, 0},
                   {0, 4},
                   2.0f * std::sqrt(17.0f) + 2.0f,
                   {{0, 0}, {4, 1}, {4, 3}, {0, 4}}},
        SearchCase{"LazyThetaOpen", Rule::LazyTheta, Open5, {0, 0}, {3, 2}, std::sqrt(13.0f), {{0, 0}, {3, 2}}},
        SearchCase{"LazyThetaThroughTheGap",
                   Rule::LazyTheta,
                   Walled,
                   {0, 0},
                   {0, 4},
                   2.0f * std::sqrt(17.0f) + 2.0f,
                   {{0, 0}, {4, 1}, {4, 3}, {0, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds the properties that do not depend on the rule; where the expected costs do differ, the
// test branches on GetParam().
class EveryRuleTest : public testing::TestWithParam<Rule> {};

INSTANTIATE_TEST_SUITE_P(
    Rules, EveryRuleTest, testing::Values(Rule::AStar, Rule::Theta, Rule::LazyTheta), [](const auto& info) {
        return std::string(info.param == Rule::AStar ? "AStar" : info.param == Rule::Theta ? "Theta" : "LazyTheta");
    });

// A path is sound when it starts at the source, ends at the cell, and each step is a grid step
// (A*) or a segment in sight; on cells without costs its length is the cost.
void ExpectSound(Rule rule, Orvane::IMatrix& matrix, IPathFinder& finder, Vector2 source, Cell cell) {
    const auto trace = finder.Trace(cell);
    // Must be fatal, since the lines below dereference the trace. It only leaves this helper, so
    // the calling test goes on to its next cell.
    ASSERT_TRUE(trace.has_value()) << cell.x << ", " << cell.y;
    SCOPED_TRACE(PathTest::ToString(*trace));
    EXPECT_EQ(trace->front(), source);
    EXPECT_EQ(trace->back(), Orvane::Internal::CellCentre(cell));
    if (rule == Rule::AStar) {
        for (std::size_t i = 2; i < trace->size(); ++i) {
            EXPECT_FLOAT_EQ(Vector2::Distance((*trace)[i - 1], (*trace)[i]), 1.0f);
        }
    } else {
        EXPECT_TRUE(PathTest::IsClear(matrix, *trace, Offset, MaxCost));
    }
    EXPECT_NEAR(PathTest::Length(*trace), finder.GetCost(cell), 1e-3f);
}

TEST_P(EveryRuleTest, WithoutDestinationsEveryReachableCellGetsItsShortestCost) {
    Orvane::Matrix matrix = Draw({".....", ".#...", "####.", ".....", "....."});
    auto finder = Make(GetParam(), matrix);
    // An empty destination list gives the search no target to stop at, so it has to spread over
    // everything it can reach.
    finder->Process({0, 0}, {});
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            // Every open cell of this grid can be reached, even (0, 3) behind the walls, so being
            // passable is enough to demand a path.
            if (matrix.GetCost({x, y}, PathTest::Mask).passable && !(x == 0 && y == 0)) {
                ExpectSound(GetParam(), matrix, *finder, {0, 0}, {x, y});
            }
        }
    }
    if (GetParam() == Rule::AStar) {
        // The only gap in the wall row is at (4, 2), so the walk is 4 right, 4 up and 4 left.
        // Any-angle segments cut the corners, hence the strict less-than for the other rules.
        EXPECT_FLOAT_EQ(finder->GetCost({0, 4}), 12.0f);
        EXPECT_FLOAT_EQ(finder->GetCost({1, 4}), 11.0f);
        EXPECT_FLOAT_EQ(finder->GetCost({4, 0}), 4.0f);
    } else {
        EXPECT_LT(finder->GetCost({0, 4}), 12.0f);
    }
}

TEST_P(EveryRuleTest, UnreachableDestinationHasNoTrace) {
    Orvane::Matrix matrix = Draw({"..#..", "..#..", "..#..", "..#..", "..#.."});
    auto finder = Make(GetParam(), matrix);
    const Cell destinations[] = {{4, 2}};
    finder->Process({0, 0}, destinations);
    EXPECT_FALSE(finder->Trace({4, 2}).has_value());
    // A missing path shows up differently in each call: Trace returns an empty optional,
    // FindSingle gives no positions and a length of -1, and GetCost throws.
    const Orvane::PathResult result = PathFinderExtensions::FindSingle(*finder, Vector2{0, 0}, Vector2{4, 2});
    EXPECT_FALSE(result.positions.has_value());
    EXPECT_FLOAT_EQ(result.length, -1.0f);
    EXPECT_THROW((void)finder->GetCost({4, 2}), std::out_of_range);
}

TEST_P(EveryRuleTest, ASecondSearchNeverUsesTheFirstSearchsParents) {
    Orvane::Matrix matrix = Draw({".....", ".....", ".###.", ".....", "....."});
    auto finder = Make(GetParam(), matrix);
    const Cell first[] = {{2, 4}};
    finder->Process({2, 0}, first);
    ExpectSound(GetParam(), matrix, *finder, {2, 0}, {2, 4});
    // Cell (2, 4) is asked for again from a new source. A parent kept from the first search would
    // lead its trace back around the wall to (2, 0), failing the check on the front point; the
    // right answer is two steps left from (4, 4).
    const Cell second[] = {{2, 4}, {0, 4}};
    finder->Process({4, 4}, second);
    ExpectSound(GetParam(), matrix, *finder, {4, 4}, {2, 4});
    ExpectSound(GetParam(), matrix, *finder, {4, 4}, {0, 4});
    EXPECT_FLOAT_EQ(finder->GetCost({2, 4}), 2.0f);
}

TEST_P(EveryRuleTest, ACellReachedOnlyThroughALinkTracesThroughTheLink) {
    // (4, 4) is walled in; the only way there is the one-way link from (1, 0).
    Orvane::Matrix matrix = Draw({"....#", "....#", ".....", ".....", "....."});
    matrix.AddBlock({3, 4}, PathTest::WallMask, 0.0f);
    matrix.AddBlock({4, 3}, PathTest::WallMask, 0.0f);
    // Draw put a wall on (4, 4) itself; removing it opens the cell while its neighbours (3, 4) and
    // (4, 3) stay blocked.
    matrix.RemoveBlock(Cell{4, 4});
    matrix.Link({1, 0}, {4, 4});
    auto finder = Make(GetParam(), matrix);
    const Cell destinations[] = {{4, 4}};
    finder->Process({0, 0}, destinations);
    const auto trace = finder->Trace({4, 4});
    ASSERT_TRUE(trace.has_value());
    // The link costs one step although it spans a distance of 5, so the trace is 6 long for a cost
    // of 2. ExpectSound, which compares length with cost, would fail here, and the points are
    // compared directly.
    EXPECT_EQ(*trace, Path({{0, 0}, {1, 0}, {4, 4}})) << PathTest::ToString(*trace);
    EXPECT_FLOAT_EQ(finder->GetCost({4, 4}), 2.0f);
}

TEST(GenericPathFinderTest, SeedsOnTheEdgeIncludeOpenCellsOutsideTheMatrix) {
    Orvane::Matrix matrix = Draw({"...", "...", "..."});
    auto finder = GenericPathFinder::CreateAStar(matrix, PathTest::Mask);
    finder->Process({0, 0}, {});
    // The seeds around (0, 0) include (-1, 0) and (0, -1), each one unit away. The search does not
    // spread further outside the grid, so (-2, 0) has no cost and GetCost throws.
    EXPECT_FLOAT_EQ(finder->GetCost({-1, 0}), 1.0f);
    EXPECT_FLOAT_EQ(finder->GetCost({0, -1}), 1.0f);
    EXPECT_FLOAT_EQ(finder->GetCost({0, 0}), 2.0f);
    EXPECT_THROW((void)finder->GetCost({-2, 0}), std::out_of_range);
}

TEST(GenericPathFinderTest, MatrixChangesBetweenSearchesAreSeen) {
    Orvane::Matrix matrix = Draw({".....", ".....", "....."});
    auto finder = GenericPathFinder::CreateAStar(matrix, PathTest::Mask);
    const Cell destinations[] = {{4, 1}};
    finder->Process({0, 1}, destinations);
    EXPECT_FLOAT_EQ(finder->GetCost({4, 1}), 4.0f);
    matrix.AddBlock({2, 1}, PathTest::WallMask, 0.0f);
    // The same finder is used again without being rebuilt. With (2, 1) walled, the route must step
    // to a neighbouring row and back, adding 2 to the former 4.
    finder->Process({0, 1}, destinations);
    EXPECT_FLOAT_EQ(finder->GetCost({4, 1}), 6.0f);
}

TEST(PathFinderExtensionsTest, ContinuousDestinationsRoundHalvesToEvenAndNormalise) {
    Orvane::Matrix matrix = Draw({".....", ".....", ".....", ".....", "....."});
    auto finder = GenericPathFinder::CreateAStar(matrix, PathTest::Mask);
    const Vector2 destinations[] = {{2.5f, 0}, {3.5f, 0}, {3, 0}};
    const auto results = PathFinderExtensions::Find(*finder, Vector2{0, 0}, destinations);
    ASSERT_EQ(results.size(), 3u);
    // 2.5 goes to cell 2, 3.5 to cell 4; the source and the destination's own point are dropped.
    EXPECT_EQ(*results[0].positions, Path({{1, 0}, {2, 0}}));
    // The length runs to the exact destination, not to the last listed point: 1 + 1 to cell 2,
    // then 0.5 to x = 2.5.
    EXPECT_FLOAT_EQ(results[0].length, 2.5f);
    // The destination lies on the last segment, so the cell beyond it is dropped too.
    EXPECT_EQ(*results[1].positions, Path({{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_FLOAT_EQ(results[1].length, 1.0f + 2.0f + 0.5f);
    EXPECT_EQ(*results[2].positions, Path({{1, 0}, {2, 0}}));
    EXPECT_FLOAT_EQ(results[2].length, 3.0f);

    // The overload taking cells returns the trace as it is, with both the source and the
    // destination kept.
    const auto raw = PathFinderExtensions::FindSingle(*finder, Cell{0, 0}, Cell{0, 2});
    EXPECT_EQ(*raw, Path({{0, 0}, {0, 1}, {0, 2}}));
}

}  // namespace
