/*
 * Drives enemy tanks, the spawn effect and the death effect through a simulated world and checks
 * the state they end up in. A test creates an entity, acts on it directly or through its model,
 * moves the world on with Run or Step, and then reads positions, bullet lists, clip names or
 * callback counters. Entities come out of a pool, so several tests kill an object, create the next
 * one and compare addresses before checking that nothing of the earlier use is left. Without that
 * address check, such a test could pass on a brand-new object and prove nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/enemies/MonsterRenderer.h"
#include "gameplay/enemies/MonsterRendererSkin.h"
#include "gameplay/support/EnemyWorld.h"
#include "gameplay/view/SpawnEffect.h"
#include "gameplay/world/Bullet.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/render/TextLabel.h"

namespace App {
namespace {

using EnemyWorldTesting::EnemyWorld;
using EnemyWorldTesting::ScriptedStrategy;
using Orvane::MoveDirection;

// Bullet settings in which the amount alone varies. With a speed of 0 a bullet stays at the
// muzzle, so its position can be checked exactly and it keeps counting as alive until a test kills
// it.
class AmountBulletConfig final : public IBulletConfig {
public:
    explicit AmountBulletConfig(float amount) : _amount(amount) {}
    BulletSkin Skin() const override { return BulletSkin::FoeRed; }
    float Speed() const override { return 0.0f; }
    float Amount() const override { return _amount; }
    int Damage() const override { return 1; }

private:
    float _amount;
};

// The animation state belongs to whichever look is active at the moment of the call, so fetch it
// anew for each check instead of keeping the reference across a change of skin.
engine::AnimationState& StateOf(Monster& monster) {
    return *monster.Renderer()->Active()->Animation()->GetAnimationState();
}

// A track with nothing playing has a null entry; turning that into a default string lets a test
// compare idle and busy tracks in the same way.
std::string ClipOn(Monster& monster, int track) {
    const engine::TrackEntry* entry = StateOf(monster).GetCurrent(track);
    return entry == nullptr ? std::string() : entry->AnimationName();
}

TEST(EnemyTankTest, MovingTurnsTheTankTowardTheChange) {
    struct Case {
        engine::Vector2 to;
        MoveDirection facing;
    };
    // The moves start at (12.5, 24.5), so the changes are (0, -0.05), (0.05, 0), (1, -1) and (0,
    // 0.1). The third has equal parts on both axes and settles that a tie goes to the vertical
    // way, here down.
    for (const Case& c : {Case{{12.5f, 24.45f}, MoveDirection::Down}, Case{{12.55f, 24.5f}, MoveDirection::Right},
                          Case{{13.5f, 23.5f}, MoveDirection::Down}, Case{{12.5f, 24.6f}, MoveDirection::Up}}) {
        EnemyWorld enemies;
        Monster& tank = enemies.Spawn({12.5f, 24.5f});
        // Left is the answer to none of the cases, so a tank that failed to turn would be noticed.
        tank.SetDirection(MoveDirection::Left);
        tank.Model().SetPosition(c.to);
        EXPECT_EQ(tank.Direction(), c.facing) << c.to.x << ", " << c.to.y;
        // Depth follows height: at y = 24.6 the local z is 0.246.
        EXPECT_FLOAT_EQ(tank.GetTransform().LocalPosition().z, c.to.y * 0.01f);
    }
    EnemyWorld enemies;
    Monster& tank = enemies.Spawn({5.0f, 7.0f});
    tank.SetDirection(MoveDirection::Up);
    // Setting the position it already has gives a zero change, which must leave the facing alone.
    tank.Model().SetPosition({5.0f, 7.0f});
    EXPECT_EQ(tank.Direction(), MoveDirection::Up);
}

TEST(EnemyTankTest, FiresFromTheMuzzleAndKeepsAtMostAmountBulletsAlive) {
    EnemyWorld enemies;
    auto bullet = std::make_shared<AmountBulletConfig>(1.0f);
    Monster& tank = enemies.Spawn({5.5f, 5.5f}, nullptr, MonsterSkin::Grey, 1, bullet);
    tank.SetDirection(MoveDirection::Left);
    tank.Fire();
    // Later checks look through this same reference after more shots and kills, without asking the
    // manager again.
    const auto& bullets = enemies.world.manager->FindEntities<MonsterBullet>();
    ASSERT_EQ(bullets.size(), 1u);
    const engine::Vector3 at = bullets[0]->GetTransform().Position();
    // Facing left, the muzzle lies 0.8 ahead and 0.12 up: 5.5 - 0.8 = 4.7 and 5.5 + 0.12 = 5.62.
    // Facing up, further below, it is 0.8 ahead with no sideways shift, giving (5.5, 6.3).
    EXPECT_NEAR(at.x, 4.7f, 1e-5f);
    EXPECT_NEAR(at.y, 5.62f, 1e-5f);
    EXPECT_NEAR(at.z, 0.06f, 1e-5f);
    EXPECT_EQ(tank.CountBullet(), 1);
    EXPECT_EQ(ClipOn(tank, MonsterRendererSkin::ShootTrackIndex), "Attack Side");

    tank.Fire();  // one alive already
    EXPECT_EQ(bullets.size(), 1u);
    // Killing the bullet gives its place back at once, with no step of the world in between.
    bullets[0]->Kill();
    EXPECT_EQ(tank.CountBullet(), 0);
    tank.SetDirection(MoveDirection::Up);
    tank.Fire();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_NEAR(bullets[0]->GetTransform().Position().x, 5.5f, 1e-5f);
    EXPECT_NEAR(bullets[0]->GetTransform().Position().y, 6.3f, 1e-5f);

    // An amount of 0 refuses even the first shot, and a refused shot must not start the shoot clip
    // either.
    EnemyWorld none;
    Monster& silent =
        none.Spawn({5.5f, 5.5f}, nullptr, MonsterSkin::Grey, 1, std::make_shared<AmountBulletConfig>(0.0f));
    silent.Fire();
    EXPECT_TRUE(none.world.manager->FindEntities<MonsterBullet>().empty());
    EXPECT_EQ(ClipOn(silent, MonsterRendererSkin::ShootTrackIndex), "");
}

TEST(EnemyTankTest, ABulletOfAnEarlierUseNeverCountsForTheNextTank) {
    EnemyWorld enemies;
    auto bullet = std::make_shared<AmountBulletConfig>(1.0f);
    Monster& tank = enemies.Spawn({5.5f, 5.5f}, nullptr, MonsterSkin::Grey, 1, bullet);
    tank.Fire();
    MonsterBullet* shot = enemies.world.manager->FindEntities<MonsterBullet>().at(0);
    // The order matters: the tank dies while its bullet lives, the object is reused, and only then
    // does the bullet die. If that death reached the new use, its count would drop to -1 and the
    // limit of 1 would let a second bullet through.
    tank.Kill();
    Monster& next = enemies.Spawn({8.5f, 5.5f}, nullptr, MonsterSkin::Grey, 1, bullet);
    ASSERT_EQ(&next, &tank);  // the pool hands the same object back
    shot->Kill();
    EXPECT_EQ(next.CountBullet(), 0);
    next.Fire();
    EXPECT_EQ(next.CountBullet(), 1);
}

TEST(EnemyTankTest, HeartCounterShowsOnlyLossesThatLeaveHitPoints) {
    EnemyWorld enemies;
    Monster& tank = enemies.Spawn({5.5f, 5.5f}, nullptr, MonsterSkin::Grey, 3);
    HealthMonsterRenderer& heart = *tank.HealthRenderer();
    EXPECT_FALSE(heart.GetGameObject().ActiveSelf());
    // Going from 3 to 2 is a loss that leaves hit points, so the counter appears. It starts at
    // scale 0 and has grown to full size after 0.25 s.
    tank.SetHealth(2);
    EXPECT_TRUE(heart.GetGameObject().ActiveSelf());
    EXPECT_EQ(heart.GetGameObject().GetComponent<engine::TextLabel>()->Text(), "2");
    EXPECT_FLOAT_EQ(heart.GetTransform().LocalScale().x, 0.0f);
    enemies.Run(0.25f);
    EXPECT_NEAR(heart.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    // This is 1.75 s after the loss, with the counter still close to full size; the next 0.3 s
    // brings it to 2.05 s, when it has shrunk to nothing.
    enemies.Run(1.5f);
    EXPECT_NEAR(heart.GetTransform().LocalScale().x, 1.0f, 0.1f);
    enemies.Run(0.3f);
    EXPECT_NEAR(heart.GetTransform().LocalScale().x, 0.0f, 1e-4f);
    // Health below zero is held at 0, and a loss that leaves no hit points hides the counter.
    tank.SetHealth(-4);
    EXPECT_EQ(tank.Health(), 0);
    EXPECT_FALSE(heart.GetGameObject().ActiveSelf());
    tank.Kill();
    // The reused tank goes from 0 to 5 hit points, which is no loss, so the counter has to stay
    // hidden.
    Monster& next = enemies.Spawn({5.5f, 5.5f}, nullptr, MonsterSkin::Grey, 5);
    ASSERT_EQ(&next, &tank);
    EXPECT_EQ(next.Health(), 5);
    EXPECT_FALSE(heart.GetGameObject().ActiveSelf());
}

TEST(EnemyTankTest, SpawnAnimationCompletesOnceAndNotForADeadTank) {
    EnemyWorld enemies;
    Monster& tank = enemies.Spawn({5.5f, 5.5f});
    int completed = 0;
    int ignored = 0;
    tank.Model().SpawnMonster([&] { ++completed; });
    // A request made while a spawn is running is dropped together with its callback; the first one
    // carries on undisturbed.
    tank.Model().SpawnMonster([&] { ++ignored; });
    EXPECT_TRUE(tank.Model().IsSpawningMonster());
    EXPECT_EQ(ClipOn(tank, 0), "Spawn");
    enemies.Run(0.6f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ignored, 0);
    EXPECT_FALSE(tank.Model().IsSpawningMonster());
    EXPECT_EQ(ClipOn(tank, 0), "Move Down");  // placed diagonally from the origin: facing down

    tank.Model().SpawnMonster([&] { ++completed; });
    // Killed in the middle of the spawn, the tank must not report completion later, so the counter
    // stays at 1 from the first spawn.
    tank.Kill();
    enemies.Run(0.6f);
    EXPECT_EQ(completed, 1);
}

TEST(EnemyTankTest, APooledTankBeginsClean) {
    EnemyWorld enemies;
    Monster& tank = enemies.Spawn({5.5f, 5.5f}, nullptr, MonsterSkin::Grey, 2);
    int completed = 0;
    // The spawn and the invincibility are left unfinished on purpose, as state that the next use
    // must not inherit. The new skin and health differ from the old ones so that leftovers would
    // show.
    tank.Model().SpawnMonster([&] { ++completed; });
    tank.SetInvincible(true);
    tank.Kill();

    Monster& next = enemies.Spawn({9.5f, 5.5f}, nullptr, MonsterSkin::Orange, 4);
    ASSERT_EQ(&next, &tank);
    EXPECT_FALSE(next.Model().IsSpawningMonster());
    EXPECT_FALSE(next.Invincible());
    EXPECT_EQ(next.Health(), 4);
    EXPECT_EQ(next.CountBullet(), 0);
    EXPECT_EQ(next.Renderer()->Skin(), MonsterSkin::Orange);
    // The spawn clip of the earlier use is gone from every look, and its completion never runs.
    enemies.Run(1.0f);
    EXPECT_EQ(completed, 0);
    int fresh = 0;
    // A new spawn must still start and complete, which it could not if the abandoned one still
    // counted as running.
    next.Model().SpawnMonster([&] { ++fresh; });
    enemies.Run(0.6f);
    EXPECT_EQ(fresh, 1);
}

TEST(EnemyTankTest, EachStepHandsTheModelToTheStrategyAndEndingLeavesAnExplosion) {
    EnemyWorld enemies;
    auto strategy = std::make_shared<ScriptedStrategy>([](IMonster& monster, float delta) {
        monster.SetPosition({monster.Position().x + delta, monster.Position().y});
    });
    Monster& tank = enemies.Spawn({5.0f, 5.0f}, strategy);
    enemies.Step(6);
    EXPECT_EQ(strategy->steps, 6);
    // The script adds each delta to x, so 6 steps moving 5.0 to 5.1 means a step lasts 1/60 s. The
    // tank turns right because the strategy's move goes through the model.
    EXPECT_NEAR(tank.Model().Position().x, 5.1f, 1e-4f);
    EXPECT_EQ(tank.Direction(), MoveDirection::Right);
    tank.Kill();
    EXPECT_EQ(enemies.world.manager->FindEntities<TankExplosionEffect>().size(), 1u);
}

TEST(SpawnEffectTest, CompletesOnceAndRemovesItselfButNeverWhenKilledFirst) {
    EnemyWorld enemies;
    auto& manager = *enemies.world.manager;
    int completed = 0;
    auto& effect = Orvane::EntityManagerExtensions::CreateEntity<SpawnEffect>(
        manager, [](SpawnEffect& e) { e.SetSpawnPos(SpawnEffect::SpawnPosition::Right); });
    EXPECT_FLOAT_EQ(effect.GetTransform().Position().x, 24.5f);
    EXPECT_FLOAT_EQ(effect.GetTransform().Position().y, 24.5f);
    effect.Show(1.5f, [&] { ++completed; });
    // The 1.5 s deadline is bracketed: nothing has happened at 1.4 s, and by 1.6 s the callback
    // has run and the effect is gone.
    enemies.Run(1.4f);
    EXPECT_EQ(completed, 0);
    enemies.Run(0.2f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(manager.FindEntities<SpawnEffect>().empty());

    auto& killed = Orvane::EntityManagerExtensions::CreateEntity<SpawnEffect>(
        manager, [](SpawnEffect& e) { e.SetSpawnPos(SpawnEffect::SpawnPosition::Left); });
    killed.Show(1.5f, [&] { ++completed; });
    killed.Kill();
    // The object comes back for another use before the old timer would have fired.
    auto& reused = Orvane::EntityManagerExtensions::CreateEntity<SpawnEffect>(
        manager, [](SpawnEffect& e) { e.SetSpawnPos(SpawnEffect::SpawnPosition::Middle); });
    EXPECT_EQ(&reused, &killed);
    // The 2 s outlast the killed effect's 1.5 s. The reused effect was never shown, so it has no
    // deadline of its own and must still be there; an old timer would have removed it or raised
    // the count.
    enemies.Run(2.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager.FindEntities<SpawnEffect>().size(), 1u);

    // A value outside the known positions throws instead of yielding some place on the map.
    EXPECT_THROW((void)SpawnEffect::ToVector3(static_cast<SpawnEffect::SpawnPosition>(3)), std::out_of_range);
}

}  // namespace
}  // namespace App

namespace App {
namespace {

TEST(MonsterDieTest, PlaysTheDeathClipOfItsKindAndLeavesAfterItsLifetime) {
    EnemyWorldTesting::EnemyWorld enemies;
    auto& die = Orvane::EntityManagerExtensions::CreateEntity<MonsterDie>(
        *enemies.world.manager, [](MonsterDie& effect) { effect.SetSkin(MonsterSkin::Red); });
    EXPECT_EQ(die.Skin(), MonsterSkin::Red);
    MonsterRenderer* renderer = die.GetGameObject().GetComponentInChildren<MonsterRenderer>(true);
    ASSERT_NE(renderer, nullptr);
    const engine::TrackEntry* clip = renderer->Active()->Animation()->GetAnimationState()->GetCurrent(0);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->AnimationName(), "Die Side");
    // Checks at 2.4 s and 2.6 s put the end of the effect's life between the two.
    enemies.Run(2.4f);
    EXPECT_EQ(enemies.world.manager->FindEntities<MonsterDie>().size(), 1u);
    enemies.Run(0.2f);
    EXPECT_TRUE(enemies.world.manager->FindEntities<MonsterDie>().empty());
}

}  // namespace
}  // namespace App
