#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PathTestGrid.h"
#include "kit/grid/Matrix.h"
#include "kit/paths/GenericPathFinder.h"
#include "kit/paths/PathUtils.h"
#include "support/XorShift.h"

using engine::Vector2;
using Orvane::Cell;
using Orvane::GenericPathFinder;
using Orvane::Matrix;
using Orvane::Path;

namespace {

constexpr int Mask = 2;

bool IsSeed(Vector2 source, Vector2 point) {
    for (const auto& seed : Orvane::PathUtils::FindFourWayPositions(source)) {
        if (Orvane::Internal::CellCentre(seed.cell) == point) {
            return true;
        }
    }
    return false;
}

bool IsGridStep(Vector2 a, Vector2 b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) == 1.0f && (a.x == b.x || a.y == b.y);
}

// Every segment of a lazy any-angle trace is in sight by the finder's own rule, except its grid
// steps, the first step from the source onto a seed, which the search charges cell by cell, and
// the step of no length onto the cell the source stands in (the ray of a zero-length segment tests
// that cell's cost, but nothing is crossed).
void ExpectEverySegmentInSight(GenericPathFinder& finder, const Path& trace, float maxCost, float offset,
                               const std::string& context) {
    for (std::size_t i = 1; i < trace.size(); ++i) {
        if ((i == 1 && (IsSeed(trace[0], trace[1]) || trace[0] == trace[1])) || IsGridStep(trace[i - 1], trace[i])) {
            continue;
        }
        ASSERT_TRUE(finder.IsLineOfSight(trace[i - 1], trace[i], maxCost, offset))
            << context << ": segment " << i << " of " << PathTest::ToString(trace);
    }
}

// The source sits on a costly cell between two walls; the cheap seed above it must not become the
// parent of the seed below it, since the line between them crosses the source's cell.
//   y=4  . . .
//   y=3  . c .    c = 0.25
//   y=2  # S #    S = 1.75 (the source)
//   y=1  . C .    C = 3.5
//   y=0  . D .    D the destination
TEST(LazyThetaSightTest, ASeedIsNotReparentedThroughTheSourcesCostlyCell) {
    Matrix matrix(3, 5);
    matrix.AddBlock({0, 2}, PathTest::WallMask, 0.0f);
    matrix.AddBlock({2, 2}, PathTest::WallMask, 0.0f);
    matrix.AddBlock({1, 2}, 0, 1.75f);
    matrix.AddBlock({1, 3}, 0, 0.25f);
    matrix.AddBlock({1, 1}, 0, 3.5f);
    auto lazy = GenericPathFinder::CreateThetaStar(matrix, Mask, 0.0f, 1.5f, true);
    auto astar = GenericPathFinder::CreateAStar(matrix, Mask);
    const Cell destinations[] = {{1, 0}};
    lazy->Process({1, 2}, destinations);
    astar->Process({1, 2}, destinations);

    const auto trace = lazy->Trace({1, 0});
    ASSERT_TRUE(trace.has_value());
    EXPECT_EQ(*trace, Path({{1, 2}, {1, 1}, {1, 0}})) << PathTest::ToString(*trace);
    EXPECT_EQ(*trace, astar->Trace({1, 0}).value());
    // The seed below keeps its step from the source: 1 + 3.5. The destination is out of the
    // source's sight (the source's cell costs more than a ray may cross) and falls back to that
    // seed, charged as the fallback charges a closed neighbour: the neighbour's cost, its cell's
    // cost and the step, 4.5 + 3.5 + 1 (A* charges the cell entered instead: 5.5).
    EXPECT_FLOAT_EQ(lazy->GetCost({1, 1}), 4.5f);
    EXPECT_FLOAT_EQ(lazy->GetCost({1, 0}), 9.0f);
    EXPECT_FLOAT_EQ(astar->GetCost({1, 0}), 5.5f);
    ExpectEverySegmentInSight(dynamic_cast<GenericPathFinder&>(*lazy), *trace, 1.5f, 0.0f, "example");
}

using Generator = testsupport::XorShift32;

// Random small grids of walls and costs around the sight limit, sources on cells and between
// them, with and without an offset: every traced segment keeps the sight rule.
TEST(LazyThetaSightTest, EveryTracedSegmentIsInSightOnRandomGrids) {
    constexpr float MaxCost = 1.5f;
    Generator random{0x2545F491u};
    for (int grid = 0; grid < 300; ++grid) {
        const int width = 3 + random.Below(6);
        const int height = 3 + random.Below(6);
        Matrix matrix(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int roll = random.Below(10);
                if (roll < 2) {
                    matrix.AddBlock({x, y}, PathTest::WallMask, 0.0f);
                } else if (roll < 6) {
                    matrix.AddBlock({x, y}, 0, static_cast<float>(random.Below(16)) * 0.25f);
                }
            }
        }
        const float offset = grid % 2 == 0 ? 0.0f : 0.2f;
        auto finder = GenericPathFinder::CreateThetaStar(matrix, Mask, offset, MaxCost, true);
        auto& generic = dynamic_cast<GenericPathFinder&>(*finder);
        for (int query = 0; query < 8; ++query) {
            Vector2 source{static_cast<float>(random.Below(width)), static_cast<float>(random.Below(height))};
            if (random.Below(3) == 0) {
                source.x += 0.5f;
            }
            finder->Process(source, {});
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const auto trace = finder->Trace({x, y});
                    if (trace) {
                        ExpectEverySegmentInSight(generic, *trace, MaxCost, offset,
                                                  "grid " + std::to_string(grid) + " query " + std::to_string(query));
                    }
                }
            }
        }
    }
}

}  // namespace
