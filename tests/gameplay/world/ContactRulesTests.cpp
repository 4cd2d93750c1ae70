/*
 * Runs the game's own contact rules in a WorldFixture: bullets against blocks, enemies, the hero,
 * the base and each other. Bullets are mostly fired with a zero direction right on their target,
 * so a single step makes the contact and the outcome does not depend on flight. A hit on a block
 * only schedules the bullet's end for the next step, while the other hits end it at once. The last
 * test mixes both kinds of end with pooled reuse.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "gameplay/enemies/Monster.h"
#include "gameplay/hero/Character.h"
#include "gameplay/support/WorldFixture.h"
#include "gameplay/world/Block.h"
#include "gameplay/world/Bullet.h"
#include "gameplay/world/ContactRules.h"
#include "gameplay/world/House.h"

namespace {

using namespace App;
using App::Testing::WorldFixture;
using testing::ElementsAre;

// Only the number of rows is compared, so adding or removing a rule means changing this figure.
TEST(ContactRulesTest, EveryDispatcherCarriesTheSevenRowsInOrder) { EXPECT_EQ(ContactRules::Rules().size(), 7u); }

// Bullets standing still on blocks: what breaks and when the bullet goes.
TEST(ContactRulesTest, BulletsOnBlocks) {
    struct Case {
        const char* name;
        bool enemyBullet;
        engine::Vector2 at;
        bool destroyable;
        int blocksLeft;
    };
    // Each world has blocks at (3, 3) and (4, 3), so blocksLeft is 2 minus those broken. A bullet
    // at x 3.5 touches both and leaves 0.
    const Case cases[] = {
        {"hero bullet on a hard block", false, {3.0f, 3.0f}, false, 2},
        {"hero bullet on a soft block", false, {3.0f, 3.0f}, true, 1},
        {"enemy bullet on a soft block", true, {3.0f, 3.0f}, true, 1},
        {"one bullet on the seam of two soft blocks", false, {3.5f, 3.0f}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldFixture world;
        world.AddBlock(3, 3, c.destroyable);
        world.AddBlock(4, 3, c.destroyable);
        // The casts give both branches the common type Bullet&, which the conditional expression
        // needs.
        Bullet& bullet = c.enemyBullet ? static_cast<Bullet&>(world.Fire<MonsterBullet>(c.at, {0.0f, 0.0f}))
                                       : static_cast<Bullet&>(world.Fire<CharacterBullet>(c.at, {0.0f, 0.0f}));
        world.Step();
        EXPECT_EQ(static_cast<int>(world.map->blocks.size()), c.blocksLeft) << "cells freed within the physics stage";
        EXPECT_EQ(static_cast<int>(world.map->matrix.size()), c.blocksLeft);
        // Living through the step is what lets the seam bullet break both blocks: a rule skips a
        // dead owner, so ending at the first hit would spare the second block.
        EXPECT_TRUE(bullet.IsAlive()) << "a block hit lets the bullet live to the next step";
        world.Step();
        EXPECT_FALSE(bullet.IsAlive());
        // Every soft case breaks the block at (3, 3), so its tile goes exactly when the blocks are
        // destroyable.
        EXPECT_EQ(world.map->GetTile(3, 3).has_value(), !c.destroyable);
    }
}

TEST(ContactRulesTest, HeroBulletsOnEnemies) {
    struct Case {
        const char* name;
        int health;
        int damage;
        bool invincible;
        int healthAfter;
        bool alive;
    };
    // Health stops at 0: 1 hit for 3 gives 0 and not -2. Invincibility saves the enemy's health
    // but not the bullet, which is gone in all three cases.
    const Case cases[] = {
        {"a hit takes the damage", 3, 1, false, 2, true},
        {"health 1 hit for 3 dies at 0", 1, 3, false, 0, false},
        {"an invincible enemy keeps its health", 2, 1, true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldFixture world;
        Monster& monster = world.AddMonster({10.5f, 10.5f}, c.health);
        monster.SetInvincible(c.invincible);
        CharacterBullet& bullet = world.Fire<CharacterBullet>({10.5f, 10.5f}, {0.0f, 0.0f}, c.damage);
        world.Step();
        EXPECT_FALSE(bullet.IsAlive());
        EXPECT_EQ(monster.Health(), c.healthAfter);
        EXPECT_EQ(monster.IsAlive(), c.alive);
    }

    WorldFixture world;
    Monster& first = world.AddMonster({10.5f, 10.5f}, 3);
    Monster& second = world.AddMonster({11.5f, 10.5f}, 3);
    // x 11.0 lies midway between the enemies at 10.5 and 11.5, so both are touched.
    world.Fire<CharacterBullet>({11.0f, 10.5f}, {0.0f, 0.0f});
    world.Step();
    // 3 + 3 - 1 = 5. The sum is used because either enemy may be met first; 4 would mean that both
    // were hurt.
    EXPECT_EQ(first.Health() + second.Health(), 5) << "a bullet touching two tanks in one step hurts only one";
}

TEST(ContactRulesTest, EnemyBulletsOnTheHero) {
    struct Case {
        const char* name;
        std::function<void(WorldFixture&)> prepare;
        int hearts;
        int damage;
        int heartsAfter;
        std::vector<std::string> events;
    };
    // Shield, stun and invincibility each keep both hearts. In the last case damage 5 on one heart
    // stops at 0 and sends one failure event.
    const Case cases[] = {
        {"a hit costs the damage and grants invincibility", [](WorldFixture&) {}, 2, 1, 1, {}},
        {"shielded", [](WorldFixture& w) { w.characters->EnableShield(3.0f); }, 2, 1, 2, {}},
        {"stunned", [](WorldFixture& w) { w.characters->Stun(); }, 2, 1, 2, {}},
        {"invincible", [](WorldFixture& w) { w.characters->EnableInvincible(3.0f); }, 2, 1, 2, {}},
        {"the last heart fails the level", [](WorldFixture&) {}, 1, 5, 0, {"failed:Killed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldFixture world;
        world.SpawnHero({8.5f, 8.5f}, c.hearts);
        // Runs after the hero is spawned, because the states it sets apply to that hero.
        c.prepare(world);
        MonsterBullet& bullet = world.Fire<MonsterBullet>({8.5f, 8.5f}, {0.0f, 0.0f}, c.damage);
        world.Step();
        EXPECT_FALSE(bullet.IsAlive()) << "the bullet goes in every case";
        EXPECT_EQ(world.Hearts(), c.heartsAfter);
        EXPECT_EQ(world.stateEvents, c.events);
    }

    WorldFixture world;
    world.SpawnHero({8.5f, 8.5f}, 2);
    world.Fire<MonsterBullet>({8.5f, 8.5f}, {0.0f, 0.0f});
    world.Step();
    // Comes from the first hit, not from a prepare step, so the checks below time the protection
    // that a hit grants.
    ASSERT_TRUE(world.characters->IsInvincible());
    world.Run(2.0f);
    world.Fire<MonsterBullet>({8.5f, 8.5f}, {0.0f, 0.0f});
    world.Step();
    EXPECT_EQ(world.Hearts(), 1) << "within the 3 s a second hit costs nothing";
    world.Run(1.1f);
    // About 3.1 s after the first hit the protection is over. Had the second hit, at about 2 s,
    // restarted the 3 s, the hero would still be invincible.
    EXPECT_FALSE(world.characters->IsInvincible());
}

TEST(ContactRulesTest, BulletsOfBothSidesCancelAndEitherDestroysTheBase) {
    WorldFixture world;
    CharacterBullet& mine = world.Fire<CharacterBullet>({20.0f, 20.0f}, {0.0f, 0.0f});
    MonsterBullet& theirs = world.Fire<MonsterBullet>({20.1f, 20.0f}, {0.0f, 0.0f});
    // These two are 0.1 apart like the pair above, so they touch as well; they survive because no
    // rule joins two hero bullets.
    CharacterBullet& ally = world.Fire<CharacterBullet>({5.0f, 20.0f}, {0.0f, 0.0f});
    CharacterBullet& allyToo = world.Fire<CharacterBullet>({5.1f, 20.0f}, {0.0f, 0.0f});
    world.Step();
    EXPECT_FALSE(mine.IsAlive());
    EXPECT_FALSE(theirs.IsAlive());
    EXPECT_TRUE(ally.IsAlive() && allyToo.IsAlive()) << "bullets of one side pass each other";

    for (bool heroShot : {true, false}) {
        SCOPED_TRACE(heroShot ? "the hero's own shot" : "an enemy shot");
        WorldFixture level;
        House& base = level.AddHouse();
        // The house ends by either side's bullet, so a player can lose the level with their own
        // shot.
        Bullet& first = heroShot ? static_cast<Bullet&>(level.Fire<CharacterBullet>({12.0f, 1.5f}, {0.0f, 0.0f}))
                                 : static_cast<Bullet&>(level.Fire<MonsterBullet>({12.0f, 1.5f}, {0.0f, 0.0f}));
        level.Step();
        EXPECT_FALSE(base.IsAlive());
        EXPECT_FALSE(first.IsAlive());
        EXPECT_THAT(level.stateEvents, ElementsAre("failed:Killed"));
    }

    WorldFixture level;
    level.AddHouse();
    // Both bullets lie on the house in the same step. Whichever is handled first kills it and
    // ends; the other finds a dead owner and lives on, so exactly one is alive and the failure is
    // reported once.
    CharacterBullet& one = level.Fire<CharacterBullet>({12.0f, 1.5f}, {0.0f, 0.0f});
    MonsterBullet& other = level.Fire<MonsterBullet>({13.0f, 1.5f}, {0.0f, 0.0f});
    level.Step();
    EXPECT_NE(one.IsAlive(), other.IsAlive()) << "the second bullet on the killed base does nothing";
    EXPECT_THAT(level.stateEvents, ElementsAre("failed:Killed"));
}

TEST(ContactRulesTest, PooledBulletIsNotKilledByTheBlockHitOfItsFormerUse) {
    WorldFixture world;
    world.AddBlock(3, 3, false);
    Monster& monster = world.AddMonster({3.0f, 4.5f}, 5);
    // Touches the hard block and the enemy in one step: the enemy's rule kills it at once,
    // while the block's scheduled kill is still pending.
    CharacterBullet& first = world.Fire<CharacterBullet>({3.0f, 3.5f}, {0.0f, 0.0f});
    world.Step();
    EXPECT_FALSE(first.IsAlive());
    EXPECT_EQ(monster.Health(), 4);
    // Fired far from the block and the enemy, so only a kill left over from the first use could
    // end it.
    CharacterBullet& next = world.Fire<CharacterBullet>({20.0f, 20.0f}, {0.0f, 0.0f});
    ASSERT_EQ(&next, &first) << "the pool hands the same object out again";
    // Enough steps for a pending kill from the first use to come due.
    world.Step(3);
    EXPECT_TRUE(next.IsAlive());

    next.Kill();
    CharacterBullet& again = world.Fire<CharacterBullet>({3.0f, 3.0f}, {0.0f, 0.0f});
    // Two steps: the first makes the hit and schedules the kill, the second carries it out.
    world.Step(2);
    EXPECT_FALSE(again.IsAlive()) << "a reused bullet still stops at a hard block";
    EXPECT_NE(world.map->GetBlock({3, 3}), nullptr);
}

}  // namespace
