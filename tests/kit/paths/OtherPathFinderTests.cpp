/*
 * Checks a breadth-first finder that charges one per step and keeps its search between calls, a
 * finder that answers costs from a table of all pairs, and a wrapper that cuts another finder's
 * trace into shorter segments. The first two are given a source with Process and then asked for
 * costs or traces. A counting wrapper around the matrix shows how much searching a call did, and a
 * finder with a fixed answer isolates the splitting.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PathTestGrid.h"
#include "kit/paths/BfsPathFinder.h"
#include "kit/paths/FloydWarshallPathFinder.h"
#include "kit/paths/PathFinderExtensions.h"
#include "kit/paths/SplitPathFinder.h"

using engine::Vector2;
using Orvane::Cell;
using Orvane::Path;
using PathTest::Draw;

namespace {

// Counts the matrix's neighbour questions, to tell whether a search expanded anything.
class CountingMatrix final : public Orvane::IMatrix {
public:
    // Keeps a reference, so the wrapped matrix must outlive this one.
    explicit CountingMatrix(Orvane::Matrix& inner) : _inner(inner) {}
    int Width() const override { return _inner.Width(); }
    int Height() const override { return _inner.Height(); }
    int AddBlock(Cell position, int mask, float cost) override { return _inner.AddBlock(position, mask, cost); }
    bool RemoveBlock(int id) override { return _inner.RemoveBlock(id); }
    void RemoveBlock(Cell position) override { _inner.RemoveBlock(position); }
    void Link(Cell from, Cell to) override { _inner.Link(from, to); }
    Orvane::MatrixCost GetCost(Cell position, int mask) override { return _inner.GetCost(position, mask); }
    Orvane::NeighborListPtr GetNeighborPositions(Cell position, int mask) override {
        // Only this call is counted; the others pass straight through.
        ++neighborQuestions;
        return _inner.GetNeighborPositions(position, mask);
    }
    Orvane::RaycastHit Raycast(Vector2 from, Vector2 to, int mask, float maxCost) override {
        return _inner.Raycast(from, to, mask, maxCost);
    }

    int neighborQuestions = 0;

private:
    Orvane::Matrix& _inner;
};

TEST(BfsPathFinderTest, EveryStepCostsOneWhateverTheMatrixCosts) {
    // Each cell costs 9, so a search that charged for cells would report far more than the 3 + 2 =
    // 5 steps to (3, 2).
    Orvane::Matrix matrix = Draw({"99999", "99999", "99999", "99999", "99999"});
    Orvane::BfsPathFinder finder(matrix, PathTest::Mask);
    const Cell destinations[] = {{3, 2}};
    finder.Process({0, 0}, destinations);
    EXPECT_FLOAT_EQ(finder.GetCost({3, 2}), 5.0f);
    const auto trace = finder.Trace({3, 2});
    ASSERT_TRUE(trace.has_value());
    EXPECT_EQ(trace->size(), 6u) << "the source, the seed and four steps";
    EXPECT_EQ(trace->front(), (Vector2{0, 0}));
    EXPECT_EQ(trace->back(), (Vector2{3, 2}));
    // (4, 4) is 8 steps away and the search ended at its destination 5 steps out. An unreached
    // cell has no trace, and asking for its cost throws instead of giving a marker value.
    EXPECT_FALSE(finder.Trace({4, 4}).has_value());
    EXPECT_THROW((void)finder.GetCost({4, 4}), std::out_of_range);
}

TEST(BfsPathFinderTest, TheSameSourceContinuesTheKeptSearch) {
    Orvane::Matrix grid = Draw({"......", "......", "......", "......", "......", "......"});
    CountingMatrix matrix(grid);
    Orvane::BfsPathFinder finder(matrix, PathTest::Mask);
    const Cell near[] = {{2, 0}};
    finder.Process({0, 0}, near);
    // Baseline for the next call, which must leave the count unchanged.
    const int afterFirst = matrix.neighborQuestions;
    EXPECT_GT(afterFirst, 0);

    finder.Process({0, 0}, near);
    EXPECT_EQ(matrix.neighborQuestions, afterFirst) << "a destination reached before costs nothing more";

    // 5 + 5 = 10 steps from the same source: the kept search is carried on, and the cost of 2
    // found earlier for (2, 0) must survive it.
    const Cell far[] = {{5, 5}};
    finder.Process({0, 0}, far);
    EXPECT_FLOAT_EQ(finder.GetCost({5, 5}), 10.0f);
    EXPECT_FLOAT_EQ(finder.GetCost({2, 0}), 2.0f);
}

TEST(BfsPathFinderTest, ASeedDestinationStopsAtOnceAndANewSourceStartsAfresh) {
    Orvane::Matrix grid = Draw({".....", ".....", "....."});
    CountingMatrix matrix(grid);
    Orvane::BfsPathFinder finder(matrix, PathTest::Mask);
    const Cell seed[] = {{1, 1}};
    // The source lies halfway between (0, 1) and (1, 1), so both are seeds at cost 0.5 and the
    // destination is settled before any cell is expanded.
    finder.Process({0.5f, 1}, seed);
    EXPECT_EQ(matrix.neighborQuestions, 0);
    EXPECT_FLOAT_EQ(finder.GetCost({1, 1}), 0.5f);

    const Cell corner[] = {{0, 0}};
    // From (4, 2) to (0, 0) is 4 + 2 = 6 steps, hence seven points, each one apart. Parents kept
    // from the earlier source would break that spacing.
    finder.Process({4, 2}, corner);
    const auto trace = finder.Trace({0, 0});
    ASSERT_TRUE(trace.has_value());
    EXPECT_EQ(trace->front(), (Vector2{4, 2})) << PathTest::ToString(*trace);
    EXPECT_FLOAT_EQ(finder.GetCost({0, 0}), 6.0f);
    ASSERT_EQ(trace->size(), 7u);
    for (std::size_t i = 1; i < trace->size(); ++i) {
        EXPECT_FLOAT_EQ(Vector2::Distance((*trace)[i - 1], (*trace)[i]), 1.0f) << "no jump to an old seed";
    }
}

TEST(FloydWarshallPathFinderTest, CostsFromTheTableBuiltOnce) {
    Orvane::Matrix open(3, 1);
    Orvane::FloydWarshallPathFinder finder(open, PathTest::Mask);
    finder.Process({0, 0}, {});
    EXPECT_FLOAT_EQ(finder.GetCost({2, 0}), 2.0f);
    EXPECT_FLOAT_EQ(finder.GetCost({0, 0}), 0.0f);
    // The wall closes the only way to (2, 0), so a table built anew would no longer give 2.
    open.AddBlock({1, 0}, PathTest::WallMask, 0.0f);
    finder.Process({0, 0}, {});
    EXPECT_FLOAT_EQ(finder.GetCost({2, 0}), 2.0f) << "later matrix changes are not seen";
    // Throws even for a cell whose cost is known, so callers cannot ask this finder for a route.
    EXPECT_THROW((void)finder.Trace({2, 0}), std::logic_error);

    Orvane::Matrix walled(3, 1);
    walled.AddBlock({1, 0}, PathTest::WallMask, 0.0f);
    Orvane::FloydWarshallPathFinder cut(walled, PathTest::Mask);
    cut.Process({0, 0}, {});
    // Two kinds of failure: an open cell that cannot be reached costs -1, while asking for the
    // wall itself throws.
    EXPECT_FLOAT_EQ(cut.GetCost({2, 0}), -1.0f);
    EXPECT_THROW((void)cut.GetCost({1, 0}), std::out_of_range);
}

TEST(FloydWarshallPathFinderTest, ChargesTheCellsEnteredAndTheFirstCell) {
    Orvane::Matrix matrix = Draw({"123"});
    Orvane::FloydWarshallPathFinder finder(matrix, PathTest::Mask);
    // Halfway between two cells, so both are starting points at 0.5. For (2, 0) the start at (1,
    // 0) wins, 6.5 against 0.5 + 1 + 3 + 4 = 8.5.
    finder.Process({0.5f, 0}, {});
    // From (0, 0): 0.5 + 1 (its own cost) + (1 + 2) + (1 + 3); from (1, 0): 0.5 + 2 + (1 + 3).
    EXPECT_FLOAT_EQ(finder.GetCost({2, 0}), 6.5f);
    // A starting cell's own cost of 2 is charged only when the path goes on from it, so reaching
    // it costs just the half step.
    EXPECT_FLOAT_EQ(finder.GetCost({1, 0}), 0.5f);
}

// An inner finder that answers one fixed trace.
class FixedFinder final : public Orvane::IPathFinder {
public:
    explicit FixedFinder(std::optional<Path> trace) : _trace(std::move(trace)) {}
    void Process(Vector2, std::span<const Cell>) override {}
    // Any fixed number serves: the splitting finder is expected to hand it on unchanged.
    float GetCost(Cell) override { return 7.0f; }
    std::optional<Path> Trace(Cell) override { return _trace; }

private:
    std::optional<Path> _trace;
};

struct SplitCase {
    const char* name;
    // No value stands for an unreached cell, which must stay distinct from a path without points.
    std::optional<Path> inner;
    float maxDistance;
    // Caps the points of the whole result, the first one included: a cap of 2 on (0, 0) to (3, 0)
    // leaves (0, 0) and (1, 0), without the destination.
    int maxPoints;
    std::optional<Path> expected;
};

class SplitPathFinderTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathFinderTest, SubdividesSegmentsAndKeepsTheDestination) {
    FixedFinder inner(GetParam().inner);
    const auto split = Orvane::PathFinderExtensions::Split(inner, GetParam().maxDistance, GetParam().maxPoints);
    EXPECT_EQ(split->Trace({0, 0}), GetParam().expected);
    EXPECT_FLOAT_EQ(split->GetCost({0, 0}), 7.0f);
}

// New points are laid every maxDistance from the start of a segment, so 3 units at 1 gain (1, 0)
// and (2, 0). A segment of exactly maxDistance gains none, which keeps its end from appearing
// twice.
INSTANTIATE_TEST_SUITE_P(
    Traces, SplitPathFinderTest,
    testing::Values(SplitCase{"Unit", Path{{0, 0}, {3, 0}}, 1.0f, 10, Path{{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
                    SplitCase{"Capped", Path{{0, 0}, {3, 0}}, 1.0f, 2, Path{{0, 0}, {1, 0}}},
                    SplitCase{"ExactSegmentAddsNone", Path{{0, 0}, {1, 0}, {1, 2}}, 1.0f, 10,
                              Path{{0, 0}, {1, 0}, {1, 1}, {1, 2}}},
                    SplitCase{"ShortSegments", Path{{0, 0}, {0.5f, 0}}, 2.0f, 10, Path{{0, 0}, {0.5f, 0}}},
                    SplitCase{"OnePoint", Path{{4, 4}}, 1.0f, 10, Path{{4, 4}}},
                    SplitCase{"NoPoints", Path{{0, 0}, {3, 0}}, 1.0f, 0, Path{}},
                    SplitCase{"Unreached", std::nullopt, 1.0f, 10, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitPathFinderTest, RejectsDistancesThatNeverReachTheEndAndNegativeCounts) {
    FixedFinder inner(Path{{0, 0}, {3, 0}});
    // NaN compares false with everything, so a plain test for distance <= 0 would let it through.
    // The largest possible count leaves the distance as the only reason to refuse.
    for (const float distance : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_THROW(Orvane::SplitPathFinder(inner, distance, std::numeric_limits<int>::max()), std::invalid_argument);
    }
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand and FAIL covers
    // the case where nothing is thrown.
    try {
        Orvane::SplitPathFinder(inner, 0.0f, 4);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid max distance: 0");
    }
    // The distance is valid here, so the count alone is refused. Zero is accepted, as the NoPoints
    // case shows.
    EXPECT_THROW(Orvane::SplitPathFinder(inner, 1.0f, -1), std::invalid_argument);
}

}  // namespace
