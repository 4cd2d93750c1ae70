/*
 * Checks how a contact between two entities becomes a rule call. The first test calls pair
 * handlers directly, with no physics; the others give LevelWorld a list of handler factories and
 * let a step produce the contacts. Handlers note their calls in gHits, which the fixture clears
 * before each test. A handler acts only when both owners are alive and match its types in order,
 * and this is what keeps a pair from being handled twice.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/support/LevelWorld.h"

namespace {

using namespace App;
using App::LevelWorldTesting::LevelWorld;

// Global because the worlds take the rule factories as plain function pointers, which cannot
// capture a local list.
std::vector<std::string> gHits;

// Hero bullet meets enemy bullet: both go (one orientation only, as every rule has it).
std::unique_ptr<TriggerEntity::IHandler> BulletsCancel() {
    return std::make_unique<TriggerEntity::Handler<CharacterBullet, MonsterBullet>>(
        [](CharacterBullet& mine, MonsterBullet& theirs) {
            gHits.push_back("cancel");
            mine.Kill();
            theirs.Kill();
        });
}

// A later rule sees what an earlier one did: its bullets are no longer alive.
std::unique_ptr<TriggerEntity::IHandler> AnyBulletHitsMonsterBullet() {
    // Bullet is the base type, so this rule also fits a hero bullet meeting an enemy bullet and
    // would run if both were still alive.
    return std::make_unique<TriggerEntity::Handler<Bullet, MonsterBullet>>(
        [](Bullet&, MonsterBullet&) { gHits.push_back("later rule"); });
}

class ContactDispatchTest : public testing::Test {
protected:
    void SetUp() override { gHits.clear(); }
};

TEST_F(ContactDispatchTest, PairHandlerActsOnlyOnLiveOwnersOfItsTypesInItsOrder) {
    LevelWorld world;
    // The bullets stand still and the world is never stepped, so the direct Handle calls are the
    // only source of counts.
    CharacterBullet& mine = world.Fire<CharacterBullet>({3.0f, 3.0f}, {0.0f, 0.0f});
    CharacterBullet& ally = world.Fire<CharacterBullet>({5.0f, 3.0f}, {0.0f, 0.0f});
    MonsterBullet& theirs = world.Fire<MonsterBullet>({9.0f, 9.0f}, {0.0f, 0.0f});
    MonsterBullet& other = world.Fire<MonsterBullet>({12.0f, 9.0f}, {0.0f, 0.0f});
    auto& effect = Orvane::EntityManagerExtensions::CreateEntity<TankExplosionEffect>(*world.manager);
    int exact = 0;
    int byBase = 0;
    TriggerEntity::Handler<CharacterBullet, MonsterBullet> exactPair(
        [&](CharacterBullet&, MonsterBullet&) { ++exact; });
    TriggerEntity::Handler<Bullet, MonsterBullet> basePair([&](Bullet&, MonsterBullet&) { ++byBase; });
    struct Case {
        const char* name;
        Orvane::Entity* lhs;
        Orvane::Entity* rhs;
        int exact;
        int byBase;
    };
    // Swapping fails the base pair too, because a CharacterBullet is no MonsterBullet. In the last
    // case a MonsterBullet comes first: it passes as a Bullet but not as a CharacterBullet, so
    // only byBase rises.
    const Case cases[] = {
        {"the pair's own order", &mine, &theirs, 1, 1},
        {"swapped: left to the other dispatcher", &theirs, &mine, 0, 0},
        {"second type does not match", &mine, &ally, 0, 0},
        {"first type does not match", &effect, &theirs, 0, 0},
        {"a subclass matches a base-class type", &other, &theirs, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both counters start again for each case, so the expected values are per case and not
        // sums.
        exact = byBase = 0;
        exactPair.Handle(*c.lhs, *c.rhs);
        basePair.Handle(*c.lhs, *c.rhs);
        EXPECT_EQ(exact, c.exact);
        EXPECT_EQ(byBase, c.byBase);
    }
    theirs.Kill();
    exact = 0;
    // The killed bullet can still be referred to, so the handler itself must look at whether it is
    // alive.
    exactPair.Handle(mine, theirs);
    EXPECT_EQ(exact, 0) << "a killed owner takes part in no pair";
}

TEST_F(ContactDispatchTest, PhysicsContactReachesBothDispatchersAndThePairActsOnce) {
    // The order of the list matters: the cancel rule has to run first for the later one to find
    // dead bullets.
    LevelWorld world({&BulletsCancel, &AnyBulletHitsMonsterBullet});
    CharacterBullet& mine = world.Fire<CharacterBullet>({6.0f, 6.0f}, {0.0f, 0.0f});
    // 0.1 apart, close enough for the two bullets to touch in the first step.
    MonsterBullet& theirs = world.Fire<MonsterBullet>({6.1f, 6.0f}, {0.0f, 0.0f});
    world.Step();
    EXPECT_THAT(gHits, testing::ElementsAre("cancel")) << "the later rule finds both owners dead";
    EXPECT_FALSE(mine.IsAlive());
    EXPECT_FALSE(theirs.IsAlive());
    EXPECT_EQ(world.manager->FindEntities<Bullet>().size(), 0u) << "unlisted when the physics stage ended";
}

TEST_F(ContactDispatchTest, OwnerKilledEarlierInTheSameStepTakesPartInNoLaterContact) {
    // Two hero bullets touch one enemy bullet. The first contact handled kills a pair, and the
    // second finds the enemy bullet dead, so one hero bullet is left. Which one is not checked,
    // since it depends on the order of contacts.
    LevelWorld world({&BulletsCancel});
    world.Fire<CharacterBullet>({6.0f, 6.0f}, {0.0f, 0.0f});
    world.Fire<CharacterBullet>({6.05f, 6.0f}, {0.0f, 0.0f});
    world.Fire<MonsterBullet>({6.1f, 6.0f}, {0.0f, 0.0f});
    world.Step();
    EXPECT_THAT(gHits, testing::ElementsAre("cancel"));
    EXPECT_EQ(world.manager->FindEntities<CharacterBullet>().size(), 1u);
    EXPECT_TRUE(world.manager->FindEntities<MonsterBullet>().empty());
}

TEST_F(ContactDispatchTest, ContactWithAnObjectWithoutDispatcherDoesNothing) {
    LevelWorld world({&BulletsCancel, &AnyBulletHitsMonsterBullet});
    MonsterBullet& theirs = world.Fire<MonsterBullet>({6.0f, 6.0f}, {0.0f, 0.0f});
    // A bare object with a body and a collider but no entity. It lies exactly on the bullet, so
    // they overlap, yet there is no second owner to hand to a rule.
    auto& water = engine::GameObject::Create("water");
    water.GetTransform().SetPosition({6.0f, 6.0f, 0.0f});
    water.AddComponent<engine::Body>(engine::BodyDef{engine::BodyType::Static});
    water.AddComponent<engine::BoxCollider>(engine::Vector2{1.0f, 1.0f});
    world.Step();
    EXPECT_TRUE(gHits.empty());
    EXPECT_TRUE(theirs.IsAlive());
}

}  // namespace
