/*
 * Tests how DefaultMonsterManager turns a level's monster counts into a shuffled queue and brings
 * the tanks in through spawn effects at three points. The fixture builds a fake configuration for
 * each skin, registers the manager with the service locator and counts reported deaths through an
 * observer. Model computes the expected queue separately from the same random seed. The tests then
 * advance simulated time with Run and compare the queue, the running effects, the occupied points
 * and the live tanks. Further tests cover blocked points, Clear, effects that are removed early,
 * missing configurations and tanks that spawn other tanks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "gameplay/enemies/DefaultMonsterManager.h"
#include "gameplay/enemies/strategies/SpawnStrategy.h"
#include "gameplay/support/EnemyWorld.h"
#include "gameplay/world/DefaultMapManager.h"
#include "gameplay/world/TileType.h"
#include "platform/core/Random.h"

namespace App {
namespace {

using EnemyWorldTesting::EnemyWorld;
using EnemyWorldTesting::FakeMonsterConfig;
using EnemyWorldTesting::ScriptedStrategy;
using Point = SpawnEffect::SpawnPosition;

// Model and the queue test both seed the generator with this value, so that they draw the same
// sequence.
constexpr std::uint32_t kSeed = 20261227;

// Every kind configured; tanks drive straight down at 5 units per second unless parked.
class EnemyManagerTest : public ::testing::Test {
protected:
    EnemyManagerTest() {
        for (MonsterSkin skin : MonsterRenderer::Skins) {
            auto config = std::make_shared<FakeMonsterConfig>();
            config->skin = skin;
            // The lambda reads parked on each call, so a test can set it after the constructor has
            // run. It holds a pointer to the fixture and must not outlive it.
            config->strategy = std::make_shared<ScriptedStrategy>([this](IMonster& monster, float delta) {
                if (!parked) {
                    monster.SetPosition({monster.Position().x, monster.Position().y - 5.0f * delta});
                }
            });
            configs.push_back(config);
            // The map shares its objects with configs, which lets a test find the very
            // configuration the manager was given.
            assets[skin] = config;
        }
        // Puts the hero low on the map, far from the spawn points at y = 24.5, so that by default
        // it blocks none of them.
        enemies.hero->position = {12.5f, 5.0f};
    }

    std::shared_ptr<DefaultMonsterManager> Make(std::vector<std::shared_ptr<const IMonsterConfig>> list) {
        auto made =
            std::make_shared<DefaultMonsterManager>(enemies.world.locator, enemies.world.manager, std::move(list));
        Orvane::ServiceLocatorExtensions::Provide(enemies.world.locator,
                                                  Orvane::ServiceInstance(std::shared_ptr<IMonsterManager>(made)));
        // Deaths are counted only from this call on, so Make has to run before the first Kill that
        // a test wants counted. The handle stays in the fixture until the test ends or Make is
        // called again.
        observer = made->AddObserver(MonsterObserver{.OnMonsterDie = [this] { ++deaths; }, .OnMonsterAdded = {}});
        return made;
    }

    MonsterCounts Counts(std::vector<std::pair<MonsterSkin, int>> entries) {
        MonsterCounts counts;
        for (auto [skin, count] : entries) {
            // The lookup with at() throws for a skin that has no configuration in the fixture. A
            // count of 0 is passed on as it is, since some tests depend on such entries.
            counts.Add(assets.at(skin), count);
        }
        return counts;
    }

    std::vector<MonsterSkin> LiveSkins() {
        std::vector<MonsterSkin> skins;
        for (Monster* monster : enemies.world.manager->FindEntities<Monster>()) {
            skins.push_back(monster->Config()->Skin());
        }
        // Sorted by enumeration value, so that a comparison does not depend on the order in which
        // FindEntities returns the tanks.
        std::sort(skins.begin(), skins.end());
        return skins;
    }

    long CountLive(MonsterSkin skin) {
        const std::vector<MonsterSkin> skins = LiveSkins();
        return std::count(skins.begin(), skins.end(), skin);
    }

    std::size_t Effects() { return enemies.world.manager->FindEntities<SpawnEffect>().size(); }

    EnemyWorld enemies;
    std::vector<std::shared_ptr<const IMonsterConfig>> configs;
    std::map<MonsterSkin, std::shared_ptr<const IMonsterConfig>> assets;
    bool parked = false;
    int deaths = 0;
    Orvane::ObserverHandlePtr observer;
};

// The queue the manager must build from list with the generator seeded at kSeed, and the skins
// the start brings in (positions n - 1 down to 0, each removing the first equal entry).
struct Expected {
    std::vector<MonsterSkin> queue;
    std::vector<MonsterSkin> broughtIn;
};

// Draws one random key per entry in list order, so the list has to be in the order in which the
// manager expands its counts. The call reseeds the generator and uses it up, which is why a test
// must seed again before SetMonsters.
Expected Model(const std::vector<MonsterSkin>& list) {
    engine::Random::Seed(kSeed);
    std::vector<std::pair<float, MonsterSkin>> keyed;
    for (MonsterSkin skin : list) {
        keyed.emplace_back(engine::Random::Value(), skin);
    }
    // A stable sort keeps entries with equal keys in list order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Expected expected;
    for (const auto& entry : keyed) {
        expected.queue.push_back(entry.second);
    }
    const int n = std::min<int>(static_cast<int>(expected.queue.size()), 4);
    for (int i = n - 1; i >= 0; --i) {
        const MonsterSkin skin = expected.queue[static_cast<std::size_t>(i)];
        // Erases the first equal skin, which need not be the one at position i. With Grey, Red,
        // Grey, Grey, Red, Pink, position 3 is Grey but the entry at 0 goes. The next rounds read
        // the shortened queue: Grey, Grey and Red leave, and Red, Pink remain. Position i stays in
        // range because each round removes exactly one entry while i drops by one.
        expected.queue.erase(std::find(expected.queue.begin(), expected.queue.end(), skin));
        expected.broughtIn.push_back(skin);
    }
    return expected;
}

// Works on a copy, because the order in broughtIn is still needed to tell the first three tanks
// from the fourth.
std::vector<MonsterSkin> Sorted(std::vector<MonsterSkin> skins) {
    std::sort(skins.begin(), skins.end());
    return skins;
}

TEST_F(EnemyManagerTest, ALevelWithoutEnemiesSpawnsNothing) {
    auto manager = Make(configs);
    manager->SetMonsters(Counts({{MonsterSkin::Grey, 0}, {MonsterSkin::Red, 0}}));
    enemies.Run(3.0f);
    EXPECT_TRUE(manager->Queue().empty());
    EXPECT_EQ(Effects(), 0u);
    EXPECT_TRUE(LiveSkins().empty());
    EXPECT_EQ(deaths, 0);
    // Clear is called twice to show that a second call with nothing left to clear is accepted.
    manager->Clear();
    manager->Clear();
}

TEST_F(EnemyManagerTest, TheShuffledQueueBringsFourInThreeAtOnceAndOneForEachRemoval) {
    const std::vector<MonsterSkin> list{MonsterSkin::Grey, MonsterSkin::Grey, MonsterSkin::Grey,
                                        MonsterSkin::Red,  MonsterSkin::Red,  MonsterSkin::Pink};
    const Expected expected = Model(list);
    auto manager = Make(configs);
    // Seeded again right before SetMonsters, as Model has already advanced the generator.
    engine::Random::Seed(kSeed);
    manager->SetMonsters(Counts({{MonsterSkin::Grey, 3}, {MonsterSkin::Red, 2}, {MonsterSkin::Pink, 1}}));
    // Four of the six skins leave the queue at once, even though only three effects can start, so
    // two remain.
    EXPECT_EQ(manager->Queue(), expected.queue);
    // Three points take three effects; the fourth bring-in waits for a free point.
    EXPECT_EQ(Effects(), 3u);
    EXPECT_EQ(manager->OccupiedPositions().size(), 3u);
    // 1.6 s is long enough for the first effects to finish, and still before the retry of the
    // fourth.
    enemies.Run(1.6f);
    const std::vector<MonsterSkin> firstThree(expected.broughtIn.begin(), expected.broughtIn.begin() + 3);
    EXPECT_EQ(LiveSkins(), Sorted(firstThree));
    EXPECT_TRUE(manager->OccupiedPositions().empty());
    // The retry at 2 s finds the points clear of the tanks that drove off them.
    enemies.Run(2.0f);
    EXPECT_EQ(LiveSkins(), Sorted(expected.broughtIn));
    EXPECT_EQ(manager->Queue(), expected.queue);

    // Each removal takes exactly the last queued skin.
    std::vector<MonsterSkin> queue = expected.queue;
    for (int removal = 0; removal < 3; ++removal) {
        // Read before Kill, because the removal takes its replacement out of the queue during the
        // call.
        const std::size_t before = manager->Queue().size();
        enemies.world.manager->FindEntities<Monster>().front()->Kill();
        EXPECT_EQ(deaths, removal + 1);
        if (before > 0) {
            const MonsterSkin last = queue.back();
            queue.erase(std::find(queue.begin(), queue.end(), last));
        }
        EXPECT_EQ(manager->Queue(), queue);
        enemies.Run(2.0f);
    }
    // Each of the first two deaths is replaced, which keeps four tanks alive; the third finds the
    // queue empty.
    EXPECT_EQ(LiveSkins().size(), 3u);  // the queue ran out after two removals
}

TEST_F(EnemyManagerTest, ABlockedSpawnRetriesEverySecondUntilAPointIsFree) {
    parked = true;
    Monster& left = enemies.Spawn({0.5f, 24.5f});
    enemies.Spawn({24.5f, 23.0f});            // 1.5 away from the right point
    enemies.hero->position = {12.5f, 23.2f};  // 1.3 away from the middle one
    auto manager = Make(configs);
    manager->SetMonsters(Counts({{MonsterSkin::Orange, 1}}));
    // A skin that waits for a point is in neither the queue nor an effect, so an empty queue does
    // not mean that every enemy has arrived.
    EXPECT_TRUE(manager->Queue().empty());  // taken out, pending
    // Covers the retries at 1, 2 and 3 s, which find no free point. The next one is due at 4 s,
    // inside the 1 s run that follows the kill.
    enemies.Run(3.5f);
    EXPECT_EQ(Effects(), 0u);
    left.Kill();
    EXPECT_EQ(deaths, 1);
    enemies.Run(1.0f);  // the next retry takes the freed point
    ASSERT_EQ(Effects(), 1u);
    EXPECT_EQ(manager->OccupiedPositions(), std::vector<Point>{Point::Left});
    enemies.Run(1.6f);
    EXPECT_EQ(Effects(), 0u);
    EXPECT_EQ(CountLive(MonsterSkin::Orange), 1);
}

TEST_F(EnemyManagerTest, ClearCancelsThePendingRetries) {
    parked = true;
    enemies.Spawn({0.5f, 24.5f});
    enemies.Spawn({12.5f, 24.5f});
    Monster& right = enemies.Spawn({24.5f, 24.5f});
    auto manager = Make(configs);
    manager->SetMonsters(Counts({{MonsterSkin::Red, 1}}));
    enemies.Run(1.5f);
    manager->Clear();
    // Frees a point after Clear; a retry that had survived would now find room and show up as a
    // Red tank.
    right.Kill();
    enemies.Run(5.0f);
    EXPECT_EQ(Effects(), 0u);
    EXPECT_EQ(CountLive(MonsterSkin::Red), 0);
}

TEST_F(EnemyManagerTest, AnEffectRemovedBeforeItCompletesSpawnsNothingAndFreesItsPoint) {
    auto manager = Make(configs);
    manager->SetMonsters(Counts({{MonsterSkin::Grey, 1}}));
    ASSERT_EQ(Effects(), 1u);
    enemies.world.manager->FindEntities<SpawnEffect>().front()->Kill();  // a tear-down
    // Checked before time moves on: the point must be free as soon as the effect is removed, not
    // when it would have completed.
    EXPECT_TRUE(manager->OccupiedPositions().empty());
    enemies.Run(3.0f);
    EXPECT_TRUE(LiveSkins().empty());
}

TEST_F(EnemyManagerTest, EveryRemovalOfAnEnemyCountsWhereverItCameFrom) {
    parked = true;
    auto manager = Make(configs);
    Monster& placed = enemies.Spawn({5.5f, 5.5f});  // as the tile map places one
    placed.Kill();
    EXPECT_EQ(deaths, 1);
    placed.Kill();  // already removed
    EXPECT_EQ(deaths, 1);
    // The observer counts enemies only, so removing another kind of entity must leave the number
    // alone.
    Orvane::EntityManagerExtensions::CreateEntity<TankExplosionEffect>(*enemies.world.manager).Kill();
    EXPECT_EQ(deaths, 1);
}

TEST_F(EnemyManagerTest, AMissingConfigurationIsRefusedWhenTheLevelIsSet) {
    auto manager = Make({assets.at(MonsterSkin::Grey)});
    // The missing Pink is found before anything is queued or started, so the valid Grey entries
    // leave no trace either.
    EXPECT_THROW(manager->SetMonsters(Counts({{MonsterSkin::Grey, 2}, {MonsterSkin::Pink, 1}})), std::invalid_argument);
    EXPECT_TRUE(manager->Queue().empty());
    EXPECT_EQ(Effects(), 0u);
    // Pink has no configuration here, but a count of 0 never needs one.
    EXPECT_NO_THROW(manager->SetMonsters(Counts({{MonsterSkin::Grey, 1}, {MonsterSkin::Pink, 0}})));
    EXPECT_THROW((void)manager->CreateConfig(MonsterSkin::WineRed), std::invalid_argument);
}

TEST_F(EnemyManagerTest, EachEnemyGetsItsOwnStrategyClone) {
    auto manager = Make(configs);
    auto first = manager->CreateConfig(MonsterSkin::Red);
    auto second = manager->CreateConfig(MonsterSkin::Red);
    EXPECT_EQ(first->Skin(), MonsterSkin::Red);
    ASSERT_NE(first->BehaviorStrategy(), nullptr);
    // Compares pointers: the two clones must differ from each other and from the configured
    // original, or tanks of one kind would share strategy state.
    EXPECT_NE(first->BehaviorStrategy(), second->BehaviorStrategy());
    EXPECT_NE(first->BehaviorStrategy(), assets.at(MonsterSkin::Red)->BehaviorStrategy());
}

TEST_F(EnemyManagerTest, ASpawningTankPutsANewEnemyOnAFreePlaceBesideIt) {
    // Keeps the Grey child where it appears; if it drove down, the check of its y position would
    // fail.
    parked = true;
    auto manager = Make(configs);
    auto map = std::make_shared<DefaultMapManager>(enemies.world.locator);
    map->SetWidth(26);
    map->SetHeight(26);
    Orvane::ServiceLocatorExtensions::Provide(enemies.world.locator,
                                              Orvane::ServiceInstance(std::shared_ptr<IMapManager>(map)));
    // The place below is walled off, so the new tank stands on the left.
    map->SetTile(8, 6, TileType::HardBlock_80, nullptr);
    auto wine = std::make_shared<FakeMonsterConfig>();
    wine->skin = MonsterSkin::WineRed;
    wine->strategy = std::make_shared<SpawnStrategy>(enemies.world.locator, 1.0f, MonsterSkin::Grey);
    Monster& parent = Orvane::EntityManagerExtensions::CreateEntity<Monster>(*enemies.world.manager, [&](Monster& m) {
        m.SetConfig(wine);
        m.Model().SetPosition({8.5f, 8.5f});
    });
    // Just past the 1 s interval the parent is in its spawn animation; the child exists only after
    // the further 0.5 s.
    enemies.Run(1.05f);
    EXPECT_TRUE(parent.Model().IsSpawningMonster());
    enemies.Run(0.5f);
    ASSERT_EQ(LiveSkins(), (std::vector<MonsterSkin>{MonsterSkin::Grey, MonsterSkin::WineRed}));
    Monster* child = nullptr;
    for (Monster* monster : enemies.world.manager->FindEntities<Monster>()) {
        // Picks the tank that is not the parent. The assertion above guarantees that there are
        // exactly two, so child is not null afterwards.
        child = monster != &parent ? monster : child;
    }
    EXPECT_FLOAT_EQ(child->Model().Position().x, 6.5f);
    EXPECT_FLOAT_EQ(child->Model().Position().y, 8.5f);
    // The child is made by its parent and does not pass through the level's queue.
    EXPECT_TRUE(manager->Queue().empty());

    // The next spawn starts a second later; the tank dies during its animation.
    enemies.Run(1.1f);
    ASSERT_TRUE(parent.Model().IsSpawningMonster());
    // Killing the parent in the middle of the animation must cancel that spawn, so only the first
    // child is left.
    parent.Kill();
    enemies.Run(2.0f);
    EXPECT_EQ(LiveSkins(), (std::vector<MonsterSkin>{MonsterSkin::Grey}));
}

}  // namespace
}  // namespace App
