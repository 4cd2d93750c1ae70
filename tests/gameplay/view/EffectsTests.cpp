/*
 * Checks how explosion effects end and come back from the pool, and how a sprite animator maps
 * elapsed time to a frame. The effect tests run in a LevelWorld, whose Step advances entities and
 * particles together; the animator test needs just bare game objects and sets the time by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gameplay/support/LevelWorld.h"
#include "gameplay/view/SpriteAnimator.h"
#include "platform/render/SpriteRenderer.h"
#include "support/ProcessState.h"

namespace {

using namespace App;
using App::LevelWorldTesting::LevelWorld;

TankExplosionEffect& Explode(LevelWorld& world, engine::Vector3 at) {
    // Captures the position by value and applies it in the initialiser, so the effect is already
    // in place when the caller gets it.
    return Orvane::EntityManagerExtensions::CreateEntity<TankExplosionEffect>(
        *world.manager, [at](TankExplosionEffect& effect) { effect.GetTransform().SetLocalPosition(at); });
}

using EffectsTest = testsupport::ProcessTest;

TEST_F(EffectsTest, TankExplosionStandsWhereTheTankEndedAndRemovesItselfWhenItsParticlesStop) {
    LevelWorld world;
    TankExplosionEffect& effect = Explode(world, {6.5f, 3.5f, 0.0f});
    EXPECT_EQ(effect.GetTransform().LocalPosition(), (engine::Vector3{6.5f, 3.5f, 0.0f}));
    EXPECT_TRUE(effect.GetGameObject().GetComponent<engine::ParticleSystem>()->IsPlaying());
    // Ten steps are about 0.17 s, well past the 0.05 s the particles play.
    world.Step(10);
    EXPECT_FALSE(effect.IsAlive());
    EXPECT_TRUE(world.manager->FindEntities<TankExplosionEffect>().empty());
}

TEST_F(EffectsTest, EffectKilledBeforeItsParticlesStopIgnoresTheLateStopAndReplaysOnReuse) {
    LevelWorld world;
    TankExplosionEffect& first = Explode(world, {1.0f, 1.0f, 0.0f});
    // Fetched before the kill and used again after reuse, which works because the pool keeps the
    // object and its components.
    auto* particles = first.GetGameObject().GetComponent<ParticleComponent>();
    first.Kill();  // the level's tear-down
    EXPECT_FALSE(particles->StopCallback()) << "ending clears the callback, so a late stop runs nothing";

    TankExplosionEffect& second = Explode(world, {2.0f, 2.0f, 0.0f});
    // Shows that the pool handed back the same object; otherwise the next check would look at the
    // wrong component's callback.
    ASSERT_EQ(&second, &first);
    EXPECT_TRUE(particles->StopCallback());
    world.Step(10);
    EXPECT_FALSE(second.IsAlive());
}

TEST_F(EffectsTest, SpriteAnimatorShowsTheFrameTheElapsedTimeFallsOn) {
    auto& object = engine::GameObject::Create("water");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    auto& animator = object.AddComponent<SpriteAnimator>();
    std::vector<engine::Sprite> frames(4);
    for (int i = 0; i < 4; ++i) {
        frames[static_cast<std::size_t>(i)].name = "frame" + std::to_string(i);
    }
    animator.SetSprites(frames);
    animator.SetRenderer(&renderer);
    animator.SetFrameDuration(0.1f);
    EXPECT_FLOAT_EQ(animator.Duration(), 0.4f);
    struct Case {
        float elapsed;
        const char* frame;
    };
    // Four frames of 0.1 s loop after 0.4 s: 0.35 falls in frame 3, and 0.45 wraps to 0.05, so
    // frame 0. Stepping back to 0.25 shows that the result depends on the given time, not on
    // earlier calls.
    for (const Case& c : {Case{0.0f, "frame0"}, Case{0.35f, "frame3"}, Case{0.45f, "frame0"}, Case{0.25f, "frame2"}}) {
        animator.SetElapsed(c.elapsed);
        ASSERT_NE(renderer.GetSprite(), nullptr);
        EXPECT_EQ(renderer.GetSprite()->name, c.frame) << c.elapsed;
    }

    // Without sprites the duration is zero, so setting a time must leave the renderer alone rather
    // than wrap by zero.
    auto& empty = engine::GameObject::Create("empty").AddComponent<SpriteAnimator>();
    auto& untouched = empty.GetGameObject().AddComponent<engine::SpriteRenderer>();
    empty.SetRenderer(&untouched);
    empty.SetElapsed(0.3f);
    EXPECT_EQ(untouched.GetSprite(), nullptr);
    EXPECT_FLOAT_EQ(empty.Duration(), 0.0f);
}

}  // namespace
