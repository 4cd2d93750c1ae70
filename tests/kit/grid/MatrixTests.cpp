/*
 * Checks the grid matrix: the cost of a cell under a caller's mask, the neighbour arrays, links
 * between distant cells, and rays. Blocks put a mask and a cost on a cell; costs and neighbours
 * are derived from them and cached, so many tests ask once to fill a cache, change something, and
 * ask again. Neighbour arrays are compared both by content and by pointer, the latter to tell a
 * kept array from a rebuilt one. Cells are centred on whole coordinates, so the borders rays cross
 * lie at halves.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/grid/Matrix.h"
#include "kit/grid/MatrixExtensions.h"

using Orvane::Cell;
using Orvane::CellCost;
using Orvane::Matrix;
using Orvane::MatrixCost;
using Orvane::MatrixExtensions;
using Orvane::RaycastHit;

namespace {

// One call to AddBlock: the bits a caller's mask must contain to pass, and what passing costs.
struct Block {
    int mask;
    float cost;
};

struct CostCase {
    std::vector<Block> blocks;
    int mask;
    MatrixCost expected;
};

class MatrixCostTest : public testing::TestWithParam<CostCase> {};

// Every bit of each block's mask must be present in the caller's mask. If so, the costs add up; if
// a single block fails, the answer is impassable with cost 0, whatever the other blocks cost.
TEST_P(MatrixCostTest, PassableWhenEveryBlockMaskLiesInsideTheCallerMask) {
    Matrix matrix(4, 4);
    for (const Block& block : GetParam().blocks) {
        matrix.AddBlock({1, 1}, block.mask, block.cost);
    }
    EXPECT_EQ(matrix.GetCost({1, 1}, GetParam().mask), GetParam().expected);
    // Asked again, the cached answer is the same.
    EXPECT_EQ(matrix.GetCost({1, 1}, GetParam().mask), GetParam().expected);
}

// With blocks of mask 2 (cost 1) and mask 4 (cost 0), caller mask 2 lacks bit 4 and is refused,
// while 6 holds both and pays 1 + 0. Two blocks of mask 2 costing 1 and 90 give 91. A block of
// mask 0 stops nobody but still adds its cost, as the last case shows.
INSTANTIATE_TEST_SUITE_P(
    Masks, MatrixCostTest,
    testing::Values(CostCase{{}, 0, {true, 0.0f}}, CostCase{{}, 6, {true, 0.0f}},
                    CostCase{{{2, 1.0f}}, 2, {true, 1.0f}}, CostCase{{{2, 1.0f}}, 3, {true, 1.0f}},
                    CostCase{{{2, 1.0f}}, 6, {true, 1.0f}}, CostCase{{{2, 1.0f}}, 0, {false, 0.0f}},
                    CostCase{{{2, 1.0f}}, 1, {false, 0.0f}}, CostCase{{{2, 1.0f}}, 4, {false, 0.0f}},
                    CostCase{{{2, 1.0f}, {4, 0.0f}}, 2, {false, 0.0f}},
                    CostCase{{{2, 1.0f}, {4, 0.0f}}, 6, {true, 1.0f}},
                    CostCase{{{2, 1.0f}, {2, 90.0f}}, 2, {true, 91.0f}}, CostCase{{{0, 5.0f}}, 0, {true, 5.0f}}));

TEST(MatrixTest, BlockIdsStartAtZeroAndRemovalByIdAnswersOnce) {
    Matrix matrix(4, 4);
    const int first = matrix.AddBlock({1, 1}, 4, 0.0f);
    const int second = matrix.AddBlock({1, 1}, 2, 1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(matrix.GetCost({1, 1}, 2).passable);

    EXPECT_TRUE(matrix.RemoveBlock(first));
    EXPECT_EQ(matrix.GetCost({1, 1}, 2), (MatrixCost{true, 1.0f}));  // the cached answer was dropped
    // An id that was handed out but is already removed answers false, whereas one never handed
    // out, such as 7 or -1, throws.
    EXPECT_FALSE(matrix.RemoveBlock(first));
    EXPECT_THROW((void)matrix.RemoveBlock(7), std::out_of_range);
    EXPECT_THROW((void)matrix.RemoveBlock(-1), std::out_of_range);

    EXPECT_TRUE(matrix.RemoveBlock(second));
    EXPECT_EQ(matrix.GetCost({1, 1}, 0), (MatrixCost{true, 0.0f}));
    EXPECT_EQ(matrix.AddBlock({1, 1}, 2, 1.0f), 2);  // ids are never reused
}

TEST(MatrixTest, ResetAnswersLikeAFreshMatrixOfTheNewSize) {
    Matrix matrix(4, 4);
    matrix.AddBlock({1, 1}, 4, 0.0f);
    matrix.AddBlock({-3, 9}, 2, 2.0f);
    // A link is set up as well, so that a reset which kept it would show in the neighbours of (0,
    // 0).
    matrix.Link({0, 0}, {3, 3});
    // Every cache filled: dense costs and neighbours, sparse ones outside the bounds.
    for (int mask = 0; mask < 6; ++mask) {
        (void)matrix.GetNeighborPositions({0, 1}, mask);
        (void)matrix.GetCost({-3, 9}, mask);
    }

    matrix.Reset(5, 3);
    Matrix fresh(5, 3);
    EXPECT_EQ(matrix.Width(), 5);
    EXPECT_EQ(matrix.Height(), 3);
    EXPECT_FALSE(matrix.HasLinks());
    EXPECT_EQ(matrix.AddBlock({2, 1}, 4, 0.0f), fresh.AddBlock({2, 1}, 4, 0.0f));  // ids from 0 again
    // Two ids existed before the reset. Only id 0 has been issued since, so 1 is unknown again and
    // throws instead of answering false.
    EXPECT_THROW((void)matrix.RemoveBlock(1), std::out_of_range);                  // earlier ids are gone
    for (int mask = 0; mask < 6; ++mask) {
        // The cells cover the two that held blocks before, the one that held a link, the one
        // blocked now, and (4, 2), whose column did not exist in the old 4 by 4 size.
        for (const Cell cell : {Cell{1, 1}, Cell{-3, 9}, Cell{0, 0}, Cell{2, 1}, Cell{4, 2}}) {
            EXPECT_EQ(matrix.GetCost(cell, mask), fresh.GetCost(cell, mask)) << cell.x << ", " << cell.y;
            // Compared by content, since each matrix owns its own array.
            EXPECT_EQ(*matrix.GetNeighborPositions(cell, mask), *fresh.GetNeighborPositions(cell, mask));
        }
        EXPECT_EQ(matrix.Raycast({0, 1}, {4, 1}, mask, 1.0f), fresh.Raycast({0, 1}, {4, 1}, mask, 1.0f));
    }
}

TEST(MatrixTest, RemovingACellDropsItsBlocksAndLeavesTheirIdsRemovable) {
    Matrix matrix(4, 4);
    const int id = matrix.AddBlock({2, 2}, 4, 0.0f);
    EXPECT_FALSE(matrix.GetCost({2, 2}, 2).passable);
    matrix.RemoveBlock(Cell{2, 2});
    EXPECT_TRUE(matrix.GetCost({2, 2}, 2).passable);
    // The id was issued, so it answers false and does not throw, even though its block went by way
    // of the cell.
    EXPECT_FALSE(matrix.RemoveBlock(id));
}

TEST(MatrixTest, CellsOutsideTheBoundsAnswerLikeAnyOther) {
    Matrix matrix(2, 2);
    EXPECT_EQ(matrix.GetCost({-5, 40}, 0), (MatrixCost{true, 0.0f}));
    // The cell was asked just before and has a cached passable answer; adding the block has to
    // drop it.
    matrix.AddBlock({-5, 40}, 4, 0.0f);
    EXPECT_FALSE(matrix.GetCost({-5, 40}, 2).passable);
    // Cells at the edge of the int range invalidate their neighbours without overflowing.
    matrix.AddBlock({std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}, 2, 1.0f);
}

// Cells whose costs are cached sparsely: outside the bounds, or inside but asked with more masks
// than get dense caches. Every change of a cell's blocks must drop its cached cost.
struct SparseCell {
    const char* name;
    Cell cell;
    int denseMasksFirst;  // masks asked at the cell before the one checked, using up the dense caches
};

class MatrixSparseCostTest : public testing::TestWithParam<SparseCell> {};

// The expected cost goes 1, 5, 1, impassable, 0 as blocks come and go. Each check also refills the
// cache, so the following change has something stale to drop.
TEST_P(MatrixSparseCostTest, ABlockChangeDropsTheCachedCost) {
    const SparseCell& c = GetParam();
    Matrix matrix(4, 4);
    // Starts at 16 so that the mask checked later, 2, is not among those that take up the dense
    // caches. With a count of 0 the loop does nothing.
    for (int mask = 16; mask < 16 + c.denseMasksFirst; ++mask) (void)matrix.GetCost(c.cell, mask);
    matrix.AddBlock(c.cell, 2, 1.0f);
    ASSERT_EQ(matrix.GetCost(c.cell, 2), (MatrixCost{true, 1.0f}));
    const int second = matrix.AddBlock(c.cell, 2, 4.0f);
    EXPECT_EQ(matrix.GetCost(c.cell, 2), (MatrixCost{true, 5.0f}));
    ASSERT_TRUE(matrix.RemoveBlock(second));
    EXPECT_EQ(matrix.GetCost(c.cell, 2), (MatrixCost{true, 1.0f}));
    matrix.AddBlock(c.cell, 4, 0.0f);
    EXPECT_FALSE(matrix.GetCost(c.cell, 2).passable);
    matrix.RemoveBlock(c.cell);
    EXPECT_EQ(matrix.GetCost(c.cell, 2), (MatrixCost{true, 0.0f}));
}

// In a 4 by 4 matrix, x = 4 is one past the right edge and y = -1 one below the bottom. The last
// case is inside, but asks MaxDenseLayers other masks first.
INSTANTIATE_TEST_SUITE_P(
    Cells, MatrixSparseCostTest,
    testing::Values(SparseCell{"FarOutside", {-5, 40}, 0}, SparseCell{"JustRight", {4, 1}, 0},
                    SparseCell{"JustBelow", {1, -1}, 0},
                    SparseCell{"InsideBeyondTheDenseMasks", {1, 1}, static_cast<int>(Matrix::MaxDenseLayers)}),
    [](const testing::TestParamInfo<SparseCell>& info) { return std::string(info.param.name); });

// The order is left, right, up, down, with up meaning larger y. Cells outside the bounds are
// skipped without leaving a gap, so an index stands for a direction only where none was dropped.
TEST(MatrixNeighborsTest, CornerCellListsOnlyNeighboursInsideTheBoundsInDirectionOrder) {
    Matrix matrix(26, 26);
    EXPECT_EQ(*matrix.GetNeighborPositions({0, 0}, 2), (std::vector<CellCost>{{{1, 0}, 0.0f}, {{0, 1}, 0.0f}}));
    EXPECT_EQ(*matrix.GetNeighborPositions({5, 5}, 2),
              (std::vector<CellCost>{{{4, 5}, 0.0f}, {{6, 5}, 0.0f}, {{5, 6}, 0.0f}, {{5, 4}, 0.0f}}));
    EXPECT_EQ(*matrix.GetNeighborPositions({25, 25}, 2), (std::vector<CellCost>{{{24, 25}, 0.0f}, {{25, 24}, 0.0f}}));
}

// A cell's array holds the costs of the cells around it, not its own. A block at (2, 2) therefore
// makes the array of (1, 2) stale, while those of (2, 2) itself and the distant (4, 4) remain
// valid.
TEST(MatrixNeighborsTest, ABlockDropsTheAdjacentArraysButNotTheChangedCellsOwn) {
    Matrix matrix(5, 5);
    const auto left = matrix.GetNeighborPositions({1, 2}, 2);
    const auto changed = matrix.GetNeighborPositions({2, 2}, 2);
    const auto far = matrix.GetNeighborPositions({4, 4}, 2);
    EXPECT_EQ(matrix.GetNeighborPositions({1, 2}, 2), left);  // cached: the same array

    matrix.AddBlock({2, 2}, 2, 3.0f);

    const auto leftAfter = matrix.GetNeighborPositions({1, 2}, 2);
    EXPECT_NE(leftAfter, left);
    // Index 1 is the right-hand neighbour, and for (1, 2) that is (2, 2).
    EXPECT_EQ((*leftAfter)[1], (CellCost{{2, 2}, 3.0f}));
    EXPECT_EQ((*left)[1], (CellCost{{2, 2}, 0.0f}));  // an array kept by a caller never changes
    EXPECT_EQ(matrix.GetNeighborPositions({2, 2}, 2), changed);
    EXPECT_EQ(matrix.GetNeighborPositions({4, 4}, 2), far);

    matrix.AddBlock({2, 3}, 4, 0.0f);  // a wall above (2, 2) is dropped from (2, 2)'s neighbours
    EXPECT_EQ(*matrix.GetNeighborPositions({2, 2}, 2),
              (std::vector<CellCost>{{{1, 2}, 0.0f}, {{3, 2}, 0.0f}, {{2, 1}, 0.0f}}));
    // Mask 6 contains the wall's 4, so the wall counts as a neighbour again. Each mask has its own
    // answer for the same cell.
    EXPECT_EQ(matrix.GetNeighborPositions({2, 2}, 6)->size(), 4u);
}

TEST(MatrixNeighborsTest, LinkedCellsFollowTheGridNeighboursAndAreCachedWithThem) {
    Matrix matrix(26, 26);
    matrix.AddBlock({10, 10}, 2, 1.0f);
    const auto before = matrix.GetNeighborPositions({0, 0}, 2);
    matrix.Link({0, 0}, {10, 10});
    matrix.Link({0, 0}, {-3, 40});  // links are not tested against the bounds
    // Grid neighbours come first, then links in the order they were made, each with the cost of
    // its target. The array taken before the links keeps its two entries.
    EXPECT_EQ(*matrix.GetNeighborPositions({0, 0}, 2),
              (std::vector<CellCost>{{{1, 0}, 0.0f}, {{0, 1}, 0.0f}, {{10, 10}, 1.0f}, {{-3, 40}, 0.0f}}));
    EXPECT_EQ(before->size(), 2u);

    // A change at the linked cell leaves the linking cell's array alone...
    matrix.AddBlock({10, 10}, 4, 0.0f);
    EXPECT_EQ(matrix.GetNeighborPositions({0, 0}, 2)->size(), 4u);
    // ...until a change next to it drops it.
    matrix.AddBlock({1, 0}, 2, 0.0f);
    // The rebuild sees the mask 4 block now on (10, 10), which mask 2 can't pass, so that link
    // disappears. The new block on (1, 0) costs 0 and lies within the mask, so that cell stays.
    EXPECT_EQ(*matrix.GetNeighborPositions({0, 0}, 2),
              (std::vector<CellCost>{{{1, 0}, 0.0f}, {{0, 1}, 0.0f}, {{-3, 40}, 0.0f}}));
}

TEST(MatrixNeighborsTest, ARepeatedLinkKeepsTheCacheAndANewBoundDropsIt) {
    Matrix matrix(1, 3);
    matrix.Link({0, 0}, {0, 2});
    const auto linked = matrix.GetNeighborPositions({0, 0}, 0);
    // The link exists already, so nothing changes: the array is the same one and the target is not
    // listed twice.
    matrix.Link({0, 0}, {0, 2});
    EXPECT_EQ(matrix.GetNeighborPositions({0, 0}, 0), linked);
    EXPECT_EQ(*linked, (std::vector<CellCost>{{{0, 1}, 0.0f}, {{0, 2}, 0.0f}}));

    matrix.SetWidth(1);  // unchanged: caches stay
    EXPECT_EQ(matrix.GetNeighborPositions({0, 0}, 0), linked);
    // Widening brings (1, 0) inside the bounds, so the array of (0, 0) must be rebuilt to include
    // it.
    matrix.SetWidth(2);
    EXPECT_EQ(*matrix.GetNeighborPositions({0, 0}, 0),
              (std::vector<CellCost>{{{1, 0}, 0.0f}, {{0, 1}, 0.0f}, {{0, 2}, 0.0f}}));
}

TEST(MatrixNeighborsTest, LineInvalidationDropsEveryArrayOfThatLine) {
    Matrix matrix(3, 3);
    const auto column = matrix.GetNeighborPositions({1, 2}, 0);
    const auto row = matrix.GetNeighborPositions({2, 1}, 0);
    // The argument is matched against x: the array of (1, 2) is dropped and that of (2, 1) is
    // kept. InvalidateColumn matches y, which is why it then drops (2, 1).
    matrix.InvalidateRow(1);
    EXPECT_NE(matrix.GetNeighborPositions({1, 2}, 0), column);
    EXPECT_EQ(matrix.GetNeighborPositions({2, 1}, 0), row);
    matrix.InvalidateColumn(1);
    EXPECT_NE(matrix.GetNeighborPositions({2, 1}, 0), row);
}

struct RayCase {
    const char* name;
    std::vector<Cell> walls;
    engine::Vector2 from;
    engine::Vector2 to;
    // The fraction is the share of the segment covered on entering the blocked cell, or 0 when
    // nothing is hit.
    RaycastHit expected;
};

class MatrixRaycastTest : public testing::TestWithParam<RayCase> {};

TEST_P(MatrixRaycastTest, FindsTheFirstBlockedCellAlongTheSegment) {
    Matrix matrix(8, 8);
    for (const Cell wall : GetParam().walls) {
        // Walls have mask 4 and the ray is cast with mask 2, so they stop it by mask; the cost
        // limit of 10 plays no part.
        matrix.AddBlock(wall, 4, 0.0f);
    }
    const RaycastHit hit = matrix.Raycast(GetParam().from, GetParam().to, 2, 10.0f);
    EXPECT_EQ(hit.hit, GetParam().expected.hit);
    EXPECT_FLOAT_EQ(hit.fraction, GetParam().expected.fraction);
}

// Cell (2, 0) begins at x = 1.5, so a ray from 0 to 3 meets it at 1.5 / 3 = 0.5. A blocked start
// cell was entered before the ray began, at -0.5, giving -0.5 / 3 = -1/6. With zero length there
// is nothing to divide by, and a blocked cell reports the lowest float. On the steep line, x
// reaches 0.5 halfway, when y is 2, which enters (1, 2) at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatrixRaycastTest,
    testing::Values(RayCase{"Clear", {}, {0, 0}, {3, 0}, {false, 0.0f}},
                    RayCase{"BlockedOnX", {{2, 0}}, {0, 0}, {3, 0}, {true, 0.5f}},
                    RayCase{"BlockedBackwards", {{1, 0}}, {3, 0}, {0, 0}, {true, 0.5f}},
                    RayCase{"BlockedOnY", {{0, 2}}, {0, 0}, {0, 4}, {true, 0.375f}},
                    RayCase{"BlockedStart", {{0, 0}}, {0, 0}, {3, 0}, {true, -1.0f / 6.0f}},
                    RayCase{"BlockedEnd", {{3, 3}}, {0, 0}, {3, 3}, {true, 2.5f / 3.0f}},
                    RayCase{"ZeroLengthBlocked", {{1, 1}}, {1, 1}, {1, 1}, {true, -std::numeric_limits<float>::max()}},
                    RayCase{"ZeroLengthClear", {}, {1, 1}, {1, 1}, {false, 0.0f}},
                    // Through the corner (0.5, 0.5) the tie steps in x: (1, 0) is visited, (0, 1) is not.
                    RayCase{"CornerTieStepsInX", {{0, 1}}, {0, 0}, {1, 1}, {false, 0.0f}},
                    RayCase{"CornerTieHitsTheXSide", {{1, 0}}, {0, 0}, {1, 1}, {true, 0.5f}},
                    RayCase{"SteepLine", {{1, 2}}, {0, 0}, {1, 4}, {true, 0.5f}}),
    [](const testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

// The limit is inclusive: a cost of 90 passes at limit 90 and blocks at 89. An end point that is
// not a number is refused with an exception.
TEST(MatrixRaycastTest, CostAboveTheLimitBlocksTheRay) {
    Matrix matrix(8, 8);
    matrix.AddBlock({2, 0}, 2, 90.0f);
    EXPECT_EQ(matrix.Raycast({0, 0}, {3, 0}, 2, 90.0f), (RaycastHit{false, 0.0f}));
    EXPECT_EQ(matrix.Raycast({0, 0}, {3, 0}, 2, 89.0f), (RaycastHit{true, 0.5f}));
    EXPECT_THROW((void)matrix.Raycast({0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, 2, 1.0f),
                 std::out_of_range);
}

TEST(MatrixRaycastTest, ParallelRaysReportABlockTouchedByEitherSide) {
    Matrix matrix(8, 8);
    matrix.AddBlock({2, -1}, 4, 0.0f);  // only the lower ray, at y = -0.7, crosses row -1
    EXPECT_FALSE(matrix.Raycast({0, -0.4f}, {3, -0.4f}, 2, 10.0f).hit);
    // The last argument shifts one ray to each side, here to y = -0.1 and y = -0.7. Row -1 begins
    // below -0.5, so the centre line misses the block that the lower ray hits.
    EXPECT_EQ(MatrixExtensions::Raycast(matrix, {0, -0.4f}, {3, -0.4f}, 2, 10.0f, 0.3f), (RaycastHit{true, 0.5f}));

    matrix.AddBlock({1, 0}, 4, 0.0f);  // nearer, on the upper ray: the smaller fraction wins
    float fraction = 0.0f;
    EXPECT_TRUE(MatrixExtensions::Raycast(matrix, {0, -0.4f}, {3, -0.4f}, 2, 10.0f, 0.3f, fraction));
    // The upper ray enters (1, 0) at x = 0.5, a sixth of the way along, ahead of the lower ray's
    // hit at one half.
    EXPECT_FLOAT_EQ(fraction, 0.5f / 3.0f);

    EXPECT_EQ(MatrixExtensions::Raycast(matrix, {5, 5}, {7, 7}, 2, 10.0f, 0.3f), (RaycastHit{false, 0.0f}));
}

TEST(MatrixRaycastTest, NaiveLineTestStopsAtTheFirstBlockedBorder) {
    Matrix matrix(8, 8);
    EXPECT_EQ(matrix.RaycastNaive({0, 0}, {3, 0}, 2, 10.0f), (RaycastHit{false, 0.0f}));
    matrix.AddBlock({2, 0}, 4, 0.0f);
    // Crossing the border between (1, 0) and (2, 0), halfway along.
    EXPECT_EQ(matrix.RaycastNaive({0, 0}, {3, 0}, 2, 10.0f), (RaycastHit{true, 0.5f}));
    // Coming from the right, the border of (2, 0) is at x = 2.5, half a cell from the start: 0.5 /
    // 3, written as one minus the share measured from the other end.
    EXPECT_EQ(matrix.RaycastNaive({3, 0}, {0, 0}, 2, 10.0f), (RaycastHit{true, 1.0f - 2.5f / 3.0f}));
    EXPECT_EQ(matrix.RaycastNaive({0, 0}, {2, 0}, 2, 10.0f), (RaycastHit{true, 0.0f}));  // blocked end cell
}

TEST(MatrixExtensionsTest, PassabilityFormsAndCellsAroundAPosition) {
    Matrix matrix(8, 8);
    matrix.AddBlock({3, 2}, 2, 1.0f);
    matrix.AddBlock({4, 2}, 4, 0.0f);
    // Starts at a value no block here has, so the check below shows that the call wrote the cost.
    float cost = -1.0f;
    EXPECT_TRUE(MatrixExtensions::IsPassable(matrix, Cell{3, 2}, 2, &cost));
    EXPECT_EQ(cost, 1.0f);
    EXPECT_TRUE(MatrixExtensions::IsPassable(matrix, 3, 2, 2, 1.0f));
    // The cost of 1 passes at limit 1 but not at 0.5. The wall on (4, 2) is refused by its mask,
    // so even a limit of 100 does not help.
    EXPECT_FALSE(MatrixExtensions::IsPassable(matrix, 3, 2, 2, 0.5f));
    EXPECT_FALSE(MatrixExtensions::IsPassable(matrix, Cell{4, 2}, 2, 100.0f));

    // A position at x = 3.5 lies between (3, 2) and (4, 2); the second is a wall, so only the
    // first is returned. A position exactly on a cell yields just that cell.
    EXPECT_EQ(MatrixExtensions::GetNearestPositions(matrix, {3.5f, 2.0f}, 2), (std::vector<CellCost>{{{3, 2}, 1.0f}}));
    EXPECT_EQ(MatrixExtensions::GetNearestPositions(matrix, {3.0f, 2.0f}, 2), (std::vector<CellCost>{{{3, 2}, 1.0f}}));
    // Here up and down come before left, unlike the matrix's own order, and the wall on the right
    // is left out.
    EXPECT_EQ(MatrixExtensions::GetNeighborPositions(matrix, {3.0f, 2.0f}, 2),
              (std::vector<CellCost>{{{3, 3}, 0.0f}, {{3, 1}, 0.0f}, {{2, 2}, 0.0f}}));
}

}  // namespace
