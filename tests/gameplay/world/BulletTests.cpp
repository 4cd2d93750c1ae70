/*
 * Follows bullets in a LevelWorld from firing through flight to their end, whether by the border,
 * Kill or ScheduleKill. The world's added and removed counters show how often the shooter was
 * called, and the explosion effects show that an end left its mark. Bullets are pooled, so one
 * test checks that callbacks and timers of a former use do not reach the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gameplay/support/LevelWorld.h"

namespace {

using namespace App;
using App::LevelWorldTesting::LevelWorld;

float X(const Bullet& bullet) { return bullet.GetTransform().Position().x; }

TEST(BulletTest, FliesAtItsSpeedShowsItsSkinAndFacesItsDirection) {
    LevelWorld world;
    // The direction has length 2 on purpose. Normalised, 6 steps at speed 6 move 6 * 6 / 60 = 0.6,
    // to y 5.6; unnormalised it would be 6.2.
    Bullet& bullet = world.Fire<CharacterBullet>({5.0f, 5.0f}, {0.0f, 2.0f}, 6.0f);
    EXPECT_EQ(world.added, 1);
    EXPECT_FLOAT_EQ(bullet.GetTransform().RotationZ(), 90.0f);
    // One look per skin, in the order of the skin names; only the configured one shows.
    const auto& layers = bullet.GetTransform().Children();
    ASSERT_EQ(layers.size(), BulletSkinNames.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const bool shown = BulletSkinNames[i].value == IBulletConfig::BulletSkin::AllyYellow;
        EXPECT_EQ(layers[i]->GetGameObject().ActiveSelf(), shown) << BulletSkinNames[i].name;
    }
    world.Step(6);
    EXPECT_NEAR(bullet.GetTransform().Position().y, 5.0f + 6 * 6.0f / 60.0f, 1e-4f) << "normalised, not 2x";
    EXPECT_FLOAT_EQ(X(bullet), 5.0f);
}

TEST(BulletTest, LeavesTheWorldAtTheBorderAtItsNextStep) {
    struct Case {
        const char* name;
        engine::Vector2 at;
        engine::Vector2 direction;
        int stepsAlive;  // steps it survives
    };
    // The border itself is inside: 25.0 lives and 25.01 does not. At speed 6 a step covers 0.1, so
    // the last bullet goes from 24.95 to 25.05 in its first step and is ended by the second,
    // because the position is tested before the move.
    const Case cases[] = {
        {"on the last column keeps flying", {25.0f, 3.0f}, {0.0f, 0.0f}, 5},
        {"past the last column ends", {25.01f, 3.0f}, {0.0f, 0.0f}, 0},
        {"below the first row ends", {3.0f, -0.01f}, {0.0f, 0.0f}, 0},
        {"crossing the border ends one step after", {24.95f, 3.0f}, {1.0f, 0.0f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld world;
        Bullet& bullet = world.Fire<CharacterBullet>(c.at, c.direction, 6.0f);
        int alive = 0;
        // The cap of 5 ends the loop for a bullet that stays inside, and is what the first case
        // expects.
        while (bullet.IsAlive() && alive < 5) {
            world.Step();
            if (bullet.IsAlive()) {
                ++alive;
            }
        }
        EXPECT_EQ(alive, c.stepsAlive);
    }
}

TEST(BulletTest, EveryEndLeavesOneExplosionInFrontThatRemovesItself) {
    LevelWorld world;
    Bullet& bullet = world.Fire<MonsterBullet>({25.5f, 7.0f}, {1.0f, 0.0f});
    world.Step();
    EXPECT_FALSE(bullet.IsAlive());
    EXPECT_EQ(world.removed, 1);
    const auto& effects = world.manager->FindEntities<BulletExplosionEffect>();
    ASSERT_EQ(effects.size(), 1u);
    const engine::Vector3 at = effects[0]->GetTransform().Position();
    // The bullet ended before it moved, so the effect stands at the firing position.
    EXPECT_FLOAT_EQ(at.x, 25.5f);
    EXPECT_FLOAT_EQ(at.z, 0.3f - 1.1f);
    world.Step(10);  // the particles stop after 0.05 s
    EXPECT_TRUE(world.manager->FindEntities<BulletExplosionEffect>().empty());
}

TEST(BulletTest, PooledReuseCallsOnlyTheNewShooterAndAnOldScheduledKillSparesTheNewBullet) {
    LevelWorld world;
    Bullet& first = world.Fire<CharacterBullet>({5.0f, 5.0f}, {1.0f, 0.0f});
    first.ScheduleKill();
    first.ScheduleKill();  // twice: still one kill
    EXPECT_TRUE(first.Kill()) << "something else ends it before the timer fires";
    // Read after the first kill, so any later growth would come from the second bullet calling the
    // old shooter.
    int formerShooter = world.removed;

    int newAdded = 0;
    Bullet& second =
        Orvane::EntityManagerExtensions::CreateEntity<CharacterBullet>(*world.manager, [&](CharacterBullet& bullet) {
            bullet.GetTransform().SetPosition({8.0f, 8.0f, 0.0f});
            // Only the added callback is set. A removal callback left from the first use would
            // therefore show up in world.removed.
            bullet.SetOnBulletAddedCallback([&] { ++newAdded; });
        });
    // Without the same object the checks below would prove nothing about reuse.
    ASSERT_EQ(&second, &first) << "the pool hands the object out again";
    EXPECT_EQ(newAdded, 1);
    world.Step(3);
    EXPECT_TRUE(second.IsAlive()) << "the first use's timers must not kill the next bullet";
    second.Kill();
    EXPECT_EQ(world.removed, formerShooter) << "the former shooter is not called again";
}

TEST(BulletTest, ScheduledKillEndsTheBulletAtTheNextSchedulerUpdate) {
    LevelWorld world;
    Bullet& bullet = world.Fire<CharacterBullet>({5.0f, 5.0f}, {1.0f, 0.0f});
    bullet.ScheduleKill();
    bullet.ScheduleKill();
    // Scheduling alone does not end the bullet; the step does, and two requests still give one
    // removal and one explosion.
    EXPECT_TRUE(bullet.IsAlive());
    world.Step();
    EXPECT_FALSE(bullet.IsAlive());
    EXPECT_EQ(world.removed, 1);
    EXPECT_EQ(world.manager->FindEntities<BulletExplosionEffect>().size(), 1u);
}

}  // namespace
