#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "BotFixture.h"
#include "gameplay/bot/IOpponent.h"
#include "gameplay/bot/ItemFinder.h"
#include "gameplay/bot/NearestSafePositionFinder.h"
#include "gameplay/bot/PlantBombPositionFinder.h"
#include "gameplay/bot/SafePositionFinder.h"
#include "kit/paths/GenericPathFinder.h"
#include "platform/core/Random.h"

namespace {

using namespace BotTest;
using App::CallbackOpponent;
using App::ItemFinder;
using App::NearestSafePositionFinder;
using App::PlantBombPositionFinder;
using App::SafePositionFinder;

std::shared_ptr<Orvane::IPathFinder> AStar(Orvane::IMatrix& matrix) {
    return Orvane::GenericPathFinder::CreateAStar(matrix, App::PhysicsConfig::GroundMask);
}

std::shared_ptr<CallbackOpponent> Cells(std::vector<Cell>& cells) {
    return std::make_shared<CallbackOpponent>([&cells] { return cells; });
}

bool IsNeighbour(Vector2 a, Vector2 b) { return engine::Vector2::Distance(a, b) == 1.0f; }

class BotFinders : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::Seed(7); }
};

// Ring candidates are the destinations of the searches, in visiting order; every one is refused,
// so the whole ring is walked.
TEST_F(BotFinders, RingSearchWalksEachRingFromItsBottomLeftCorner) {
    SmallMap map(26, 26);
    map.Danger(5, 5);
    map.Danger(0, 0);
    auto target = std::make_shared<MovableTarget>(Vector2{5, 5});
    auto paths = std::make_shared<ScriptedPathFinder>();
    SafePositionFinder finder(map.matrix, target, 1, paths);
    EXPECT_EQ(finder.Find(target->position, std::nullopt), std::nullopt);
    EXPECT_EQ(paths->Destinations(),
              (std::vector<Cell>{{4, 4}, {4, 5}, {4, 6}, {5, 6}, {6, 6}, {6, 5}, {6, 4}, {5, 4}}));
    EXPECT_EQ(paths->searches.front().first, (Vector2{5, 5}));
    EXPECT_FALSE(finder.CouldLookingForTarget());

    // At the corner the ring is clipped to the map; the unsafe (0, 0) is refused without a search.
    paths->searches.clear();
    target->position = {0, 0};
    SafePositionFinder corner(map.matrix, target, 2, paths);
    EXPECT_EQ(corner.Find(target->position, std::nullopt), std::nullopt);
    EXPECT_EQ(paths->Destinations(), (std::vector<Cell>{{0, 1},
                                                        {1, 1},
                                                        {1, 0},  // ring 1
                                                        {0, 1},
                                                        {0, 2},
                                                        {1, 2},
                                                        {2, 2},
                                                        {2, 1},
                                                        {2, 0},
                                                        {1, 0}}));  // ring 2
}

TEST_F(BotFinders, SafeFinderStaysOnSafeGroundAndWalksOutOfDanger) {
    SmallMap map(7, 7);
    auto target = std::make_shared<MovableTarget>(Vector2{2, 2});
    SafePositionFinder finder(map.matrix, target, 1, AStar(map.matrix));
    EXPECT_EQ(finder.Find(target->position, std::nullopt), (Vector2{2, 2}));
    EXPECT_EQ(finder.TargetPosition(), (Vector2{2, 2}));

    // The remembered cell turns dangerous and nothing within one ring is safe: it is still the answer.
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y) map.Danger(x, y);
    EXPECT_EQ(finder.Find(target->position, std::nullopt), (Vector2{2, 2}));
    EXPECT_TRUE(finder.CouldLookingForTarget());

    // A fresh finder with two rings finds (0, 0), the first safe cell of ring 2, and steps toward it
    // across the danger.
    SafePositionFinder wider(map.matrix, target, 2, AStar(map.matrix));
    const std::optional<Vector2> step = wider.Find(target->position, std::nullopt);
    ASSERT_TRUE(step);
    EXPECT_TRUE(IsNeighbour(*step, {2, 2})) << step->x << ", " << step->y;
    EXPECT_EQ(wider.TargetPosition(), (Vector2{0, 0}));

    // A safe cell the agent covers wins over the rings.
    target->position = {3.5f, 2.0f};
    SafePositionFinder covering(map.matrix, target, 2, AStar(map.matrix));
    EXPECT_EQ(covering.Find(target->position, std::nullopt), (Vector2{4, 2}));

    // Nothing safe anywhere it looks: it gives up.
    SafePositionFinder narrow(map.matrix, std::make_shared<MovableTarget>(Vector2{2, 2}), 1, AStar(map.matrix));
    EXPECT_EQ(narrow.Find({2, 2}, std::nullopt), std::nullopt);
    EXPECT_FALSE(narrow.CouldLookingForTarget());
}

TEST_F(BotFinders, ItemFinderWalksToTheFirstItemReachableOverSafeGround) {
    SmallMap map(9, 9);
    // (2, 3) sits behind walls; (4, 4) is reachable only through danger; (6, 1) is open.
    for (int x = 1; x <= 3; ++x) map.Wall(x, 4);
    map.Wall(1, 3);
    map.Wall(3, 3);
    map.Wall(1, 2);
    map.Wall(2, 2);
    map.Wall(3, 2);
    for (int x = 3; x <= 5; ++x)
        for (int y = 3; y <= 5; ++y)
            if (!(x == 4 && y == 4)) map.Danger(x, y);
    std::vector<Cell> items{{2, 3}, {4, 4}, {6, 1}};
    auto target = std::make_shared<MovableTarget>(Vector2{1, 0});
    ItemFinder finder(map.matrix, target, 6, AStar(map.matrix), Cells(items));

    const std::optional<Vector2> step = finder.Find(target->position, std::nullopt);
    EXPECT_EQ(finder.TargetPosition(), (Vector2{6, 1}));
    ASSERT_TRUE(step);
    EXPECT_TRUE(IsNeighbour(*step, {1, 0}));

    // Standing on an item: that cell is the answer, the same as the query.
    target->position = {6, 1};
    EXPECT_EQ(finder.Find(target->position, std::nullopt), (Vector2{6, 1}));

    // The item is taken: the remembered cell is dropped and the search runs again; nothing else is
    // reachable safely, so the finder gives up.
    items = {{2, 3}, {4, 4}};
    EXPECT_EQ(finder.Find(target->position, std::nullopt), std::nullopt);
    EXPECT_EQ(finder.TargetPosition(), std::nullopt);
    EXPECT_FALSE(finder.CouldLookingForTarget());
}

TEST_F(BotFinders, ItemFinderWithoutItemsGivesUp) {
    SmallMap map(5, 5);
    std::vector<Cell> none;
    int reads = 0;
    auto counting = std::make_shared<CallbackOpponent>([&] {
        ++reads;
        return none;
    });
    ItemFinder finder(map.matrix, std::make_shared<MovableTarget>(Vector2{2, 2}), 3, AStar(map.matrix), counting);
    EXPECT_TRUE(finder.CouldLookingForTarget());
    EXPECT_EQ(finder.Find({2, 2}, std::nullopt), std::nullopt);
    EXPECT_FALSE(finder.CouldLookingForTarget());
    (void)finder.Find({2, 2}, std::nullopt);
    EXPECT_EQ(reads, 2);  // the source is read anew at every query
}

TEST_F(BotFinders, NearestSafeFinderStepsOntoASafeNeighbourInRandomOrder) {
    SmallMap map(5, 5);
    auto target = std::make_shared<MovableTarget>(Vector2{2, 2});
    NearestSafePositionFinder finder(map.matrix, target);
    std::set<std::pair<float, float>> seen;
    for (std::uint32_t seed = 0; seed < 64; ++seed) {
        engine::Random::Seed(seed);
        const std::optional<Vector2> found = finder.Find(target->position, std::nullopt);
        ASSERT_TRUE(found);
        EXPECT_TRUE(IsNeighbour(*found, {2, 2}));
        EXPECT_EQ(finder.TargetPosition(), found);
        seen.insert({found->x, found->y});
    }
    EXPECT_EQ(seen.size(), 4u);

    map.Danger(2, 3);
    map.Wall(1, 2);
    map.Danger(2, 1);
    EXPECT_EQ(finder.Find(target->position, std::nullopt), (Vector2{3, 2}));
    map.Danger(3, 2);
    EXPECT_EQ(finder.Find(target->position, std::nullopt), std::nullopt);
    EXPECT_EQ(finder.TargetPosition(), std::nullopt);
    EXPECT_FALSE(finder.CouldLookingForTarget());
}

// The bomb cell (10, 10) is the only one examined (the opponent's other neighbours hold blocks).
// Of its escape cells only (11, 11) and (9, 12) are safe, and only (9, 12) is reachable.
TEST_F(BotFinders, BombFinderCountsOneSearchPerSafeEscapeCellTried) {
    SmallMap map(20, 20);
    for (int x = 7; x <= 13; ++x)
        for (int y = 7; y <= 13; ++y) map.Danger(x, y);
    map.Danger(10, 8);
    for (Cell safe : {Cell{10, 10}, Cell{11, 11}, Cell{9, 12}}) {
        map.matrix.RemoveBlock(safe);
        Orvane::MatrixExtensions::AddBlock(map.matrix, safe.x, safe.y, 2, 1.0f);
    }
    BlockMap blocks;
    blocks.blocks = {{10, 12}, {9, 11}, {11, 11}};
    std::vector<Cell> opponents{{10, 11}};
    auto paths = std::make_shared<ScriptedPathFinder>();
    paths->reachable = {{9, 12}, {10, 10}};
    auto target = std::make_shared<MovableTarget>(Vector2{10, 6});
    PlantBombPositionFinder finder(map.matrix, target, Cells(opponents), 4, paths, blocks);

    const std::optional<Vector2> step = finder.Find(target->position, std::nullopt);
    // Two escape searches, the ring search's one search to the plantable cell, then the path step.
    EXPECT_EQ(paths->Destinations(), (std::vector<Cell>{{11, 11}, {9, 12}, {10, 10}, {10, 10}}));
    EXPECT_EQ(finder.TargetPosition(), (Vector2{10, 10}));
    EXPECT_EQ(step, (Vector2{10, 10}));
    EXPECT_TRUE(finder.CouldLookingForTarget());
}

TEST_F(BotFinders, BombFinderSpendsItsBudgetOnTheNearestOpponentFirst) {
    SmallMap map(30, 30);
    BlockMap blocks;
    // Listed far to near; every escape cell is safe and none is reachable, so each examined cell
    // costs twelve searches and the nearest opponent alone uses up the budget.
    std::vector<Cell> opponents{{25, 25}, {15, 15}, {5, 5}};
    auto paths = std::make_shared<ScriptedPathFinder>();
    PlantBombPositionFinder finder(map.matrix, std::make_shared<MovableTarget>(Vector2{3, 3}), Cells(opponents), 2,
                                   paths, blocks);
    EXPECT_EQ(finder.Find({3, 3}, std::nullopt), std::nullopt);
    EXPECT_FALSE(finder.CouldLookingForTarget());
    ASSERT_EQ(paths->searches.size(), 4u * 12u);
    for (const auto& [source, escape] : paths->searches) {
        EXPECT_LE(std::abs(escape.x - 5) + std::abs(escape.y - 5), 4) << escape.x << ", " << escape.y;
    }
    EXPECT_EQ(opponents.front(), (Cell{25, 25}));  // the source's list is not reordered

    // Neighbours holding blocks are never plantable and cost no search.
    paths->searches.clear();
    blocks.blocks = {{5, 4}, {5, 6}, {4, 5}, {6, 5}};
    opponents = {{5, 5}};
    PlantBombPositionFinder blocked(map.matrix, std::make_shared<MovableTarget>(Vector2{3, 3}), Cells(opponents), 2,
                                    paths, blocks);
    EXPECT_EQ(blocked.Find({3, 3}, std::nullopt), std::nullopt);
    EXPECT_TRUE(paths->searches.empty());
}

TEST_F(BotFinders, BombFinderOnAnOpenMapHeadsForACellNextToTheOpponent) {
    SmallMap map(12, 12);
    BlockMap blocks;
    std::vector<Cell> opponents{{6, 6}};
    auto target = std::make_shared<MovableTarget>(Vector2{3, 6});
    PlantBombPositionFinder finder(map.matrix, target, Cells(opponents), 4, AStar(map.matrix), blocks);
    const std::optional<Vector2> step = finder.Find(target->position, std::nullopt);
    ASSERT_TRUE(step);
    EXPECT_TRUE(IsNeighbour(*step, {3, 6}));
    ASSERT_TRUE(finder.TargetPosition());
    EXPECT_TRUE(IsNeighbour(*finder.TargetPosition(), {6, 6}));

    // Standing on a plantable cell: that cell is the answer.
    target->position = *finder.TargetPosition();
    EXPECT_EQ(finder.Find(target->position, std::nullopt), target->position);
}

TEST_F(BotFinders, CallbackOpponentReadsItsCallbackEveryTime) {
    int calls = 0;
    CallbackOpponent opponent([&] { return std::vector<Cell>(static_cast<std::size_t>(++calls), Cell{1, 2}); });
    EXPECT_EQ(opponent.Positions().size(), 1u);
    EXPECT_EQ(opponent.Positions().size(), 2u);
    EXPECT_TRUE(CallbackOpponent(nullptr).Positions().empty());
}

}  // namespace
