/*
 * Loads the real asset directory through GameplayConfigLoader and checks that the monster
 * configurations in it are usable. The fixture registers the behavior strategies, loads the assets
 * and stops a test early when the loader reports problems. One test inspects the loaded values and
 * the strategy objects behind them. The other puts the configurations into a
 * DefaultMonsterManager, places one tank of each kind in a simulated world and measures how far
 * each one gets.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/random/EngineRandomManager.h"
#include "gameplay/config/GameplayConfigLoader.h"
#include "gameplay/enemies/DefaultMonsterManager.h"
#include "gameplay/enemies/strategies/AttackStrategy.h"
#include "gameplay/enemies/strategies/BehaviorStrategies.h"
#include "gameplay/enemies/strategies/BounceStrategy.h"
#include "gameplay/enemies/strategies/ChaseStrategy.h"
#include "gameplay/enemies/strategies/CompositeStrategy.h"
#include "gameplay/enemies/strategies/RandomMoveStrategy.h"
#include "gameplay/enemies/strategies/SpawnStrategy.h"
#include "gameplay/support/EnemyWorld.h"
#include "gameplay/world/DefaultMapManager.h"
#include "kit/grid/Matrix.h"

namespace App {
namespace {

namespace fs = std::filesystem;
using EnemyWorldTesting::EnemyWorld;

// Puts each problem on its own indented line for the failure message; an empty list gives an empty
// string.
std::string Describe(const std::vector<ConfigProblem>& problems) {
    std::string text;
    for (const auto& problem : problems) {
        text += "\n  " + problem.ToString();
    }
    return text;
}

class EnemyConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration comes before Load, because the tests expect the loaded configurations to
        // hold finished strategy objects.
        BehaviorStrategies::RegisterAll();
        const auto& result = loader.Load();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // assets without a null check.
        ASSERT_TRUE(result.Ok()) << Describe(result.problems);
        assets = result.assets;
    }

    GameplayConfigLoader loader{fs::path(TANKS_ASSET_DIR)};
    std::shared_ptr<const GameplayAssets> assets;
};

TEST_F(EnemyConfigTest, TheShippedEnemiesLoadWithTheirStrategies) {
    // The equal size also makes the fixed positions 2 and 4 used below valid.
    ASSERT_EQ(assets->MonsterConfigs().size(), MonsterRenderer::Skins.size());
    for (const auto& config : assets->MonsterConfigs()) {
        SCOPED_TRACE(ToString(config->Skin()));
        EXPECT_GE(config->Health(), 1);
        ASSERT_NE(config->BulletConfig(), nullptr);
        EXPECT_GE(config->BulletConfig()->Amount(), 1.0f);
        EXPECT_GT(config->Speed(), 0.0f);
        ASSERT_NE(config->BehaviorStrategy(), nullptr);
    }
    // Positions 2 and 4 are the numeric values of Pink and WineRed, so this relies on the
    // configurations being in the order of the enumeration.
    auto pink = std::dynamic_pointer_cast<CompositeStrategy>(assets->MonsterConfigs()[2]->BehaviorStrategy());
    ASSERT_NE(pink, nullptr);
    ASSERT_EQ(pink->Items().size(), 2u);
    // The order of the items counts: the chase has to come first and the attack second.
    EXPECT_NE(dynamic_cast<ChaseStrategy*>(pink->Items()[0].get()), nullptr);
    auto* attack = dynamic_cast<AttackStrategy*>(pink->Items()[1].get());
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->AttackInterval(), 1.2f);
    auto wine = std::dynamic_pointer_cast<CompositeStrategy>(assets->MonsterConfigs()[4]->BehaviorStrategy());
    ASSERT_NE(wine, nullptr);
    auto* spawn = dynamic_cast<SpawnStrategy*>(wine->Items()[1].get());
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->SpawnSkin(), MonsterSkin::Grey);
    EXPECT_FLOAT_EQ(spawn->SpawnInterval(), 20.0f);
}

TEST_F(EnemyConfigTest, EveryShippedKindMovesAtItsOwnSpeedWithoutBlockingItself) {
    EnemyWorld enemies;
    auto& locator = enemies.world.locator;
    auto map = std::make_shared<DefaultMapManager>(locator);
    map->SetWidth(26);
    map->SetHeight(26);
    Orvane::ServiceLocatorExtensions::Provide(locator, Orvane::ServiceInstance(std::shared_ptr<IMapManager>(map)));
    // The matrix has the same 26 by 26 size as the map; change both together.
    Orvane::ServiceLocatorExtensions::Provide(
        locator, Orvane::ServiceInstance(std::shared_ptr<Orvane::IMatrix>(std::make_shared<Orvane::Matrix>(26, 26))));
    // The assets are held as const, while the locator is given a pointer to a non-const
    // IConfigManager, hence the cast.
    Orvane::ServiceLocatorExtensions::Provide(
        locator, Orvane::ServiceInstance(std::shared_ptr<IConfigManager>(
                     std::const_pointer_cast<DefaultConfigManager>(assets->ConfigManager()))));
    Orvane::ServiceLocatorExtensions::Provide(locator, Orvane::ServiceInstance(std::shared_ptr<Orvane::IRandomManager>(
                                                           std::make_shared<Orvane::EngineRandomManager>())));
    std::vector<std::shared_ptr<const IMonsterConfig>> configs(assets->MonsterConfigs().begin(),
                                                               assets->MonsterConfigs().end());
    auto manager = std::make_shared<DefaultMonsterManager>(locator, enemies.world.manager, configs);
    Orvane::ServiceLocatorExtensions::Provide(locator,
                                              Orvane::ServiceInstance(std::shared_ptr<IMonsterManager>(manager)));

    std::vector<Monster*> tanks;
    // The tanks start 5 units apart in one row, at x = 2.5, 7.5, 12.5, 17.5 and 22.5, which keeps
    // all five inside the 26 wide map.
    float x = 2.5f;
    for (MonsterSkin skin : MonsterRenderer::Skins) {
        tanks.push_back(
            &Orvane::EntityManagerExtensions::CreateEntity<Monster>(*enemies.world.manager, [&](Monster& m) {
                // CreateConfig goes through the manager, so each tank gets its own clone of the
                // shipped strategy. tanks is filled in the order of Skins, which lets the loop at
                // the end use one index for both.
                m.SetConfig(manager->CreateConfig(skin));
                m.Model().SetPosition({x, 12.5f});
            }));
        x += 5.0f;
    }
    std::vector<engine::Vector2> start;
    for (Monster* tank : tanks) {
        start.push_back(tank->Model().Position());
    }
    enemies.Run(0.5f);
    for (std::size_t i = 0; i < tanks.size(); ++i) {
        SCOPED_TRACE(ToString(MonsterRenderer::Skins[i]));
        const engine::Vector2 moved = tanks[i]->Model().Position() - start[i];
        // Every step moves the tank by its speed; a tank in its own way would not move at all.
        EXPECT_GT(moved.Length(), 0.4f * tanks[i]->Model().Speed() * 0.5f);
    }
}

}  // namespace
}  // namespace App
