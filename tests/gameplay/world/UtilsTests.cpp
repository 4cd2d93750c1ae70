/*
 * Pins down the grid helpers in Utils and the weighted draw of WeightedRandomList. A position is
 * first turned into candidate cells for each coordinate; IsSafe needs all of them to be walkable,
 * while GetSafePositionAround returns the first walkable one in a fixed order. The tests fix that
 * order, the cost and distance limits, and the answers for unusable positions and empty lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/boosters/WeightedRandomList.h"
#include "gameplay/world/Utils.h"
#include "kit/grid/Matrix.h"
#include "platform/core/Random.h"

using App::Utils;
using engine::Vector2;

namespace {

// One coordinate and the cells it is expected to cover. The order counts, since the first entry is
// also the expected safe position.
struct CandidateCase {
    float v;
    std::vector<int> cells;  // in the order they are tried
};

class UtilsCandidateTest : public testing::TestWithParam<CandidateCase> {};

// A position covers exactly the candidate cells of each coordinate: a wall on any of them makes
// it unsafe, and with no wall the first candidate is the safe position around it.
TEST_P(UtilsCandidateTest, ACoordinateCoversTheCellsWithinAQuarterOrBothSides) {
    const CandidateCase& param = GetParam();
    // The range includes negative cells outside the 10 by 10 matrix. They accept walls, and
    // without one they count as safe, which the -0.5 case relies on.
    for (int k = -3; k <= 6; ++k) {
        // A fresh matrix for every k keeps exactly one wall in play.
        Orvane::Matrix matrix(10, 10);
        matrix.AddBlock({k, 1}, 4, 0.0f);
        const bool covered = std::find(param.cells.begin(), param.cells.end(), k) != param.cells.end();
        EXPECT_EQ(Utils::IsSafe(Vector2{param.v, 1.0f}, matrix), !covered) << param.v << " cell " << k;
    }
    Orvane::Matrix open(10, 10);
    // A y of 1.0 has a single candidate, so the result shows the order of x alone.
    EXPECT_EQ(Utils::GetSafePositionAround({param.v, 1.0f}, open),
              (Vector2{static_cast<float>(param.cells.front()), 1.0f}));
}

// Between the quarters the upper cell comes first even when the lower is nearer: 3.3 tries 4, then
// 3. At -0.5 the pair is 0 and -1, so rounding has to go down and not toward zero.
INSTANTIATE_TEST_SUITE_P(Coordinates, UtilsCandidateTest,
                         testing::Values(CandidateCase{3.0f, {3}}, CandidateCase{3.2f, {3}},
                                         CandidateCase{3.3f, {4, 3}}, CandidateCase{3.5f, {4, 3}},
                                         CandidateCase{3.8f, {4}}, CandidateCase{-0.5f, {0, -1}}));

TEST(UtilsTest, ACellIsSafeWithNoWallAndAtMostTheWalkingCost) {
    struct Case {
        std::vector<std::pair<int, float>> blocks;  // (mask, cost)
        bool safe;
    };
    // Entries on one cell count together: 1.0 and 0.5 are each within the walking cost but not
    // combined. The mask 4 entry blocks although its cost is 0.
    for (const Case& c : std::vector<Case>{{{}, true},
                                           {{{2, 1.0f}}, true},
                                           {{{2, 1.0f}, {2, 0.5f}}, false},
                                           {{{2, 1.0f}, {2, 90.0f}}, false},
                                           {{{2, 1.0f}, {4, 0.0f}}, false}}) {
        Orvane::Matrix matrix(6, 6);
        for (const auto& [mask, cost] : c.blocks) {
            matrix.AddBlock({3, 2}, mask, cost);
        }
        EXPECT_EQ(Utils::IsSafe(3, 2, matrix), c.safe);
        EXPECT_EQ(Utils::IsSafe(Vector2{3.0f, 2.0f}, matrix), c.safe);
    }
}

TEST(UtilsTest, SafetyOfATankChecksBothCellsAndTheSafePositionAroundFollowsTheOrder) {
    Orvane::Matrix matrix(6, 6);
    matrix.AddBlock({3, 2}, 2, 90.0f);
    EXPECT_FALSE(Utils::IsSafe(Vector2{3.5f, 2.0f}, matrix));  // covers (4, 2) and (3, 2)
    // 3.8 is within a quarter of 4, so it covers only (4, 2) and the costly cell (3, 2) does not
    // matter.
    EXPECT_TRUE(Utils::IsSafe(Vector2{3.8f, 2.0f}, matrix));

    // (3.5, 2.5) tries (4, 3), (4, 2), (3, 3), (3, 2).
    const std::vector<Orvane::Cell> order{{4, 3}, {4, 2}, {3, 3}, {3, 2}};
    Orvane::Matrix walls(6, 6);
    for (const Orvane::Cell cell : order) {
        EXPECT_EQ(Utils::GetSafePositionAround({3.5f, 2.5f}, walls),
                  (Vector2{static_cast<float>(cell.x), static_cast<float>(cell.y)}));
        // Walling the cell just returned pushes the next lookup on to the following candidate;
        // after four passes none is left and the result is empty.
        walls.AddBlock(cell, 4, 0.0f);
    }
    EXPECT_EQ(Utils::GetSafePositionAround({3.5f, 2.5f}, walls), std::nullopt);
}

TEST(UtilsTest, PositionsNamingNoCellAreNeverSafe) {
    Orvane::Matrix matrix(6, 6);
    // Converting any of these to a 32-bit int is undefined in C++ (3e9 exceeds 2147483647), so
    // they have to be rejected before the conversion.
    for (const Vector2 position : {Vector2{std::numeric_limits<float>::quiet_NaN(), 1.0f},
                                   Vector2{1.0f, std::numeric_limits<float>::infinity()}, Vector2{3e9f, 1.0f}}) {
        EXPECT_FALSE(Utils::IsSafe(position, matrix));
        EXPECT_EQ(Utils::GetSafePositionAround(position, matrix), std::nullopt);
    }
}

TEST(UtilsTest, TranslateStepsTowardTheTargetAndReportsTheLeftover) {
    struct Case {
        float distance;
        Vector2 position;
        float leftover;
        bool reached;
    };
    // The target is 1.0 away. A step of 1.5 stops there with 0.5 unused, and 0.4 falls short with
    // nothing left. Landing exactly also leaves 0, so callers need the reached flag to tell those
    // two apart.
    for (const Case& c : {Case{1.5f, {1.0f, 0.0f}, 0.5f, true}, Case{0.4f, {0.4f, 0.0f}, 0.0f, false},
                          Case{1.0f, {1.0f, 0.0f}, 0.0f, true}}) {
        const App::TranslateResult result = Utils::Translate({0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, c.distance);
        EXPECT_EQ(result.position, c.position) << c.distance;
        EXPECT_FLOAT_EQ(result.leftover, c.leftover) << c.distance;
        EXPECT_EQ(result.reached, c.reached) << c.distance;
    }
}

TEST(UtilsTest, NearnessAndTankOverlapThresholds) {
    // The trailing figures are squared distances; the overlap limit lies between them.
    EXPECT_TRUE(Utils::IsCollide({1.0f, 1.0f}, {2.8f, 1.0f}));   // 3.24
    EXPECT_FALSE(Utils::IsCollide({1.0f, 1.0f}, {2.9f, 1.0f}));  // 3.61
    EXPECT_TRUE(Utils::Approximately({0.0f, 0.0f}, {0.1f, 0.0f}));
    EXPECT_FALSE(Utils::Approximately({0.0f, 0.0f}, {0.15f, 0.0f}));
}

TEST(WeightedRandomListTest, DrawsTheFirstEntryWhoseRunningSumReachesTheDraw) {
    App::WeightedRandomList<std::string> list;
    list.AddEntry("light", 1.0);
    list.AddEntry("never", 0.0);
    list.AddEntry("heavy", 3.0);
    // The running sums are 1, 1 and 4. The zero-weight entry shares its sum with the one before
    // it, so the first match never gets to it.
    EXPECT_EQ(list.Entries()[2].accumulatedWeight, 4.0);
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        const float r = engine::Random::Value();
        // Seeding again replays the value just read, so GetRandom draws the same r. Scaled by 4, r
        // up to 0.25 stays within the first sum of 1.
        engine::Random::Seed(seed);
        EXPECT_EQ(list.GetRandom(), r <= 0.25f ? "light" : "heavy") << r;
    }

    list.Clear();
    EXPECT_EQ(list.AccumulatedWeight(), 0.0);
    // An empty list answers a default value, which is 0 for int, instead of failing.
    EXPECT_EQ(list.GetRandom(), "");
    App::WeightedRandomList<int> numbers;
    EXPECT_EQ(numbers.GetRandom(), 0);
}

}  // namespace
