#include <gtest/gtest.h>

#include <cmath>

#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "gameplay/enemies/strategies/AttackStrategy.h"
#include "gameplay/enemies/strategies/BounceStrategy.h"
#include "gameplay/enemies/strategies/ChaseStrategy.h"
#include "gameplay/enemies/strategies/CompositeStrategy.h"
#include "gameplay/enemies/strategies/PathUtils.h"
#include "gameplay/enemies/strategies/RandomMoveStrategy.h"
#include "gameplay/support/EnemyStrategyFakes.h"
#include "gameplay/support/EnemyWorld.h"

namespace App {
namespace {

using namespace EnemyStrategyTesting;
using EnemyWorldTesting::FakeCharacterManager;
using Orvane::Cell;
using Orvane::MoveDirection;

constexpr float kDelta = 0.1f;

class StrategyTest : public ::testing::Test {
protected:
    StrategyTest() {
        Orvane::ServiceLocatorExtensions::Provide(locator, Orvane::ServiceInstance(map));
        Orvane::ServiceLocatorExtensions::Provide(locator, Orvane::ServiceInstance(random));
        Orvane::ServiceLocatorExtensions::Provide(locator, Orvane::ServiceInstance(hero));
    }

    // Runs the strategy for count steps of kDelta.
    void Run(IBehaviorStrategy& strategy, int count) {
        for (int i = 0; i < count; ++i) {
            strategy.Process(tank, kDelta);
        }
    }

    Orvane::ServiceLocator locator;
    std::shared_ptr<FakeMap> map = std::make_shared<FakeMap>();
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::shared_ptr<FakeCharacterManager> hero = std::make_shared<FakeCharacterManager>();
    FakeMonster tank;
};

TEST(PathUtilsTest, SurroundCellsNeedWholeCoordinates) {
    using Pairs = std::vector<std::pair<Cell, Cell>>;
    const Cell up{0, 1}, down{0, -1}, right{1, 0}, left{-1, 0};
    EXPECT_EQ(PathUtils::FindSurroundPositions({3.0f, 4.0f}),
              (Pairs{{{3, 5}, up}, {{3, 3}, down}, {{4, 4}, right}, {{2, 4}, left}}));
    EXPECT_EQ(PathUtils::FindSurroundPositions({3.0f, 4.5f}), (Pairs{{{3, 4}, down}, {{3, 5}, up}}));
    EXPECT_EQ(PathUtils::FindSurroundPositions({3.5f, 4.0f}), (Pairs{{{3, 4}, left}, {{4, 4}, right}}));
    EXPECT_TRUE(PathUtils::FindSurroundPositions({3.5f, 4.5f}).empty());
    EXPECT_TRUE(PathUtils::FindSurroundPositions({NAN, 4.0f}).empty());
    EXPECT_EQ(PathUtils::FindFourWayPositions(3, 4), (std::vector<Cell>{{3, 3}, {3, 5}, {2, 4}, {4, 4}}));
}

TEST_F(StrategyTest, ABlockedBounceTurnsToARandomFreeWayOrStays) {
    BounceStrategy bounce(locator, 100.0f, 100.0f);
    tank.speed = 1.0f;
    random->values = {1};  // right, among four free ways
    Run(bounce, 1);
    EXPECT_NEAR(tank.position.x, 5.1f, 1e-5f);
    EXPECT_EQ(random->calls.back(), std::make_pair(0, 4));

    // A wall on the right: left, up and down are free; index 1 of them is up.
    map->canGoto = [](engine::Vector2 p) { return p.x <= 5.1f + 1e-4f; };
    random->values = {1};
    Run(bounce, 1);
    EXPECT_EQ(random->calls.back(), std::make_pair(0, 3));
    EXPECT_NEAR(tank.position.y, 5.1f, 1e-5f);
    EXPECT_EQ(tank.direction, MoveDirection::Up);

    // Everything blocked: the tank stays and keeps its way.
    map->canGoto = [](engine::Vector2) { return false; };
    const std::size_t draws = random->calls.size();
    const engine::Vector2 before = tank.position;
    Run(bounce, 3);
    EXPECT_EQ(tank.position, before);
    EXPECT_EQ(random->calls.size(), draws);
    ASSERT_TRUE(bounce.MovingDirection().has_value());
    EXPECT_EQ(*bounce.MovingDirection(), (engine::Vector2{0.0f, 1.0f}));
}

TEST_F(StrategyTest, AFreeBounceKeepsItsWayUntilTheChangeTimeRunsOut) {
    BounceStrategy bounce(locator, 0.35f, 100.0f);
    random->values = {0, 3};  // left, then down at the change
    Run(bounce, 1);           // the first step starts the count at 0.35
    Run(bounce, 3);           // 0.25, 0.15, 0.05 left: still going left
    EXPECT_EQ(random->calls.size(), 1u);
    EXPECT_EQ(tank.direction, MoveDirection::Left);
    Run(bounce, 1);  // the count reaches 0 or less: a new way is drawn
    EXPECT_EQ(random->calls.size(), 2u);
    EXPECT_EQ(tank.direction, MoveDirection::Down);
    EXPECT_NEAR(tank.position.x, 4.6f, 1e-4f);
    EXPECT_NEAR(tank.position.y, 4.9f, 1e-4f);
}

TEST_F(StrategyTest, MovingStrategiesFireOnTheirShootTimeAndFreezeWhileTheTankAttacksOrSpawns) {
    BounceStrategy bounce(locator, 100.0f, 0.25f);
    RandomMoveStrategy randomMove(locator, 100.0f, 0.25f);
    for (IBehaviorStrategy* strategy :
         {static_cast<IBehaviorStrategy*>(&bounce), static_cast<IBehaviorStrategy*>(&randomMove)}) {
        tank = FakeMonster{};
        Run(*strategy, 1);  // the count starts at 0: the first step fires
        EXPECT_EQ(tank.attacks, 1);
        Run(*strategy, 2);
        EXPECT_EQ(tank.attacks, 1);
        Run(*strategy, 1);
        EXPECT_EQ(tank.attacks, 2);
        tank.spawning = true;
        const engine::Vector2 before = tank.position;
        Run(*strategy, 10);
        EXPECT_EQ(tank.attacks, 2);
        EXPECT_EQ(tank.position, before);
        tank.spawning = false;
        tank.attacking = true;
        Run(*strategy, 10);
        EXPECT_EQ(tank.attacks, 2);
    }
}

TEST_F(StrategyTest, ARandomMoveThatDrawsABlockedWayFacesItAndWaits) {
    RandomMoveStrategy randomMove(locator, 0.25f, 100.0f);
    map->canGoto = [](engine::Vector2 p) { return p.y <= 5.0f; };  // up is blocked
    random->values = {2, 1};                                       // up, then right
    Run(randomMove, 1);
    EXPECT_EQ(tank.direction, MoveDirection::Up);
    EXPECT_EQ(tank.position, (engine::Vector2{5.0f, 5.0f}));
    Run(randomMove, 2);  // keeps facing the blocked way without drawing again
    EXPECT_EQ(random->calls.size(), 1u);
    EXPECT_EQ(tank.position, (engine::Vector2{5.0f, 5.0f}));
    Run(randomMove, 1);  // the change time ran out
    EXPECT_EQ(random->calls.size(), 2u);
    EXPECT_EQ(tank.direction, MoveDirection::Right);
    EXPECT_NEAR(tank.position.x, 5.1f, 1e-5f);
}

TEST_F(StrategyTest, AChaserStepsToTheTankPlaceNearestTheHeroAndStopsOnIt) {
    // Tanks stand between cells: from (5.5, 5.5) the places one cell over are (6.5, 5.5) to the
    // right, whose new cells are (7, 5) and (7, 6), and (5.5, 6.5) up.
    struct Case {
        std::optional<TileType> onRight;
        engine::Vector2 firstStep;
        MoveDirection facing;
    };
    for (const Case& c : {Case{std::nullopt, {5.9f, 5.5f}, MoveDirection::Right},
                          Case{TileType::Booster, {5.9f, 5.5f}, MoveDirection::Right},
                          Case{TileType::Blank, {5.5f, 5.9f}, MoveDirection::Up}}) {
        map->tiles.clear();
        if (c.onRight) {
            map->tiles[{7, 6}] = *c.onRight;
        }
        tank = FakeMonster{};
        tank.position = {5.5f, 5.5f};
        tank.speed = 4.0f;
        hero->position = {7.0f, 6.0f};  // Manhattan 2.0
        ChaseStrategy chase(locator);
        Run(chase, 1);
        EXPECT_EQ(tank.direction, c.facing);
        EXPECT_NEAR(tank.position.x, c.firstStep.x, 1e-5f);
        EXPECT_NEAR(tank.position.y, c.firstStep.y, 1e-5f);
        EXPECT_EQ(chase.Fallback(), nullptr);
        EXPECT_EQ(tank.attacks, 0);
    }
    // 0.4 per step: the third step ends exactly on the place and the tank stays there.
    map->tiles.clear();
    tank = FakeMonster{};
    tank.position = {5.5f, 5.5f};
    tank.speed = 4.0f;
    ChaseStrategy chase(locator);
    Run(chase, 3);
    EXPECT_EQ(tank.position, (engine::Vector2{6.5f, 5.5f}));
}

TEST_F(StrategyTest, AChaserOffTheGridLinesUpWithItFirst) {
    // Off the grid on one axis: it finishes the move along that axis.
    ChaseStrategy chase(locator);
    tank.speed = 4.0f;
    tank.position = {12.5f, 20.3f};
    hero->position = {13.0f, 21.5f};
    Run(chase, 1);
    EXPECT_NEAR(tank.position.x, 12.5f, 1e-5f);
    EXPECT_NEAR(tank.position.y, 20.5f, 1e-5f);
    // Off on both axes: it lines up on the way that brings it nearest the hero.
    tank.position = {12.3f, 20.3f};
    hero->position = {12.4f, 21.2f};
    Run(chase, 1);
    EXPECT_NEAR(tank.position.x, 12.3f, 1e-5f);
    EXPECT_NEAR(tank.position.y, 20.5f, 1e-5f);
    EXPECT_EQ(chase.Fallback(), nullptr);
}

TEST_F(StrategyTest, AChaserBouncesWhileTheHeroIsOutOfReachAndDropsTheBounceOnReturn) {
    ChaseStrategy chase(locator);
    struct Case {
        const char* name;
        std::function<void()> setUp;
    };
    for (const Case& c :
         {Case{"far",
               [&] {
                   hero->position = {9.0f, 5.0f};
               }},
          Case{"invincible", [&] { hero->invincible = true; }}, Case{"stunned", [&] { hero->stunning = true; }},
          Case{"gone", [&] { hero->hasHero = false; }}}) {
        *hero = FakeCharacterManager{};
        hero->position = {6.0f, 5.0f};
        tank = FakeMonster{};
        c.setUp();
        Run(chase, 1);
        ASSERT_NE(chase.Fallback(), nullptr) << c.name;
        auto* bounce = dynamic_cast<BounceStrategy*>(chase.Fallback().get());
        ASSERT_NE(bounce, nullptr);
        EXPECT_FLOAT_EQ(bounce->ChangeDirectionInterval(), 3.0f);
        EXPECT_FLOAT_EQ(bounce->ShootInterval(), 3.0f);
        EXPECT_EQ(tank.attacks, 1) << c.name;  // the bounce fires on its first step
        *hero = FakeCharacterManager{};
        hero->position = {6.0f, 5.0f};
        tank.position = {5.0f, 5.0f};
        Run(chase, 1);
        EXPECT_EQ(chase.Fallback(), nullptr) << c.name;
    }
}

TEST_F(StrategyTest, AnAttackFiresEveryIntervalAndIsPutOffDuringASpawn) {
    AttackStrategy attack(1.5f);
    Run(attack, 14);
    EXPECT_EQ(tank.attacks, 0);
    Run(attack, 1);  // 1.5 s processed
    EXPECT_EQ(tank.attacks, 1);
    Run(attack, 14);
    EXPECT_EQ(tank.attacks, 1);
    Run(attack, 1);
    EXPECT_EQ(tank.attacks, 2);
    tank.spawning = true;
    Run(attack, 15);  // due during the spawn: put off by a whole interval
    EXPECT_EQ(tank.attacks, 2);
    tank.spawning = false;
    Run(attack, 14);
    EXPECT_EQ(tank.attacks, 2);
    Run(attack, 1);
    EXPECT_EQ(tank.attacks, 3);
}

TEST_F(StrategyTest, ACompositeRunsItsItemsWithSeparateTimersAndClonesEachOfThem) {
    auto bounce = std::make_shared<BounceStrategy>(100.0f, 100.0f);
    auto attack = std::make_shared<AttackStrategy>(0.5f);
    CompositeStrategy templateComposite({bounce, attack});
    auto clone = std::dynamic_pointer_cast<CompositeStrategy>(templateComposite.CloneWith(locator));
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->Items().size(), 2u);
    EXPECT_NE(clone->Items()[0], bounce);
    EXPECT_NE(clone->Items()[1], attack);
    EXPECT_NE(dynamic_cast<BounceStrategy*>(clone->Items()[0].get()), nullptr);
    auto second = templateComposite.CloneWith(locator);
    Run(*clone, 5);
    EXPECT_EQ(tank.attacks, 2);  // the bounce's first step, then the attack at 0.5 s
    EXPECT_NE(tank.position, (engine::Vector2{5.0f, 5.0f}));
    FakeMonster other;
    second->Process(other, kDelta);
    EXPECT_EQ(other.attacks, 1);  // a fresh clone: only its bounce fired
}

}  // namespace
}  // namespace App
