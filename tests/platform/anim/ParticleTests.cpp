/*
 * Runs particle systems through whole engine frames to check when an effect counts as playing,
 * alive or stopped, and evaluates gradients and particle colours directly with no frame at all.
 * The frame tests build a parent object with a particle system, hang further systems below its
 * transform, play the parent and count calls of its stop callback. What they expect depends on the
 * sum of the frame steps run so far, so adding or removing frames shifts the later expectations.
 */
#include "platform/anim/ParticleSystem.h"

#include "platform/core/Time.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ParticleTest : public testsupport::ProcessTest {
protected:
    // The default step is exact in binary: four steps give exactly 0.5 s, so a duration ends on a
    // frame boundary, not one frame late.
    static void Frames(int count, float step = 0.125f) {
        for (int i = 0; i < count; ++i) FrameLoop::RunFrame(step);
    }
};

TEST_F(ParticleTest, StopCallbackRunsOnceAfterTheEffectAndItsChildrenEnd) {
    GameObject& effect = GameObject::Create("explosion");
    auto& particles = effect.AddComponent<ParticleSystem>();
    particles.SetDuration(0.5f);
    GameObject& sparks = GameObject::Create("sparks", &effect.GetTransform());
    auto& child = sparks.AddComponent<ParticleSystem>();
    child.SetDuration(1.0f);

    int stops = 0;
    particles.SetStopCallback([&] { ++stops; });
    // Playing the parent starts the child as well; nothing else in the test plays it.
    particles.Play();
    EXPECT_TRUE(child.IsPlaying());
    Frames(4);  // 0.5 s: the parent's own play is over, the sparks go on
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_TRUE(particles.IsAlive());
    EXPECT_EQ(stops, 0);
    // Nine frames make 1.125 s, past the child's 1.0 s, so the callback waits for the longest
    // system in the tree.
    Frames(5);
    EXPECT_FALSE(particles.IsAlive());
    EXPECT_EQ(stops, 1);
    Frames(8);
    EXPECT_EQ(stops, 1);

    particles.Play();  // a pooled effect plays again and notifies again
    Frames(9);
    EXPECT_EQ(stops, 2);
}

// The effect remembers which child it last found playing; a child that plays on but has left the
// effect, by a new parent or by being destroyed, no longer keeps it alive.
TEST_F(ParticleTest, AChildThatLeftTheEffectNoLongerKeepsItAlive) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "moved away");
        GameObject& effect = GameObject::Create("explosion");
        auto& particles = effect.AddComponent<ParticleSystem>();
        particles.SetDuration(0.25f);
        GameObject& smoke = GameObject::Create("smoke", &effect.GetTransform());
        smoke.AddComponent<ParticleSystem>().SetDuration(0.5f);
        GameObject& sparks = GameObject::Create("sparks", &smoke.GetTransform());
        sparks.AddComponent<ParticleSystem>().SetLooping(true);
        int stops = 0;
        particles.SetStopCallback([&] { ++stops; });
        particles.Play();
        // 0.75 s in all: the effect ended at 0.25 s and the smoke at 0.5 s. The sparks hang below
        // the smoke, so the alive check has to reach deeper than direct children.
        Frames(6);  // the effect's own play and the smoke are over; the sparks loop
        EXPECT_TRUE(particles.IsAlive());
        EXPECT_EQ(stops, 0);

        if (destroy) {
            Destroy(sparks);
        } else {
            sparks.GetTransform().SetParent(nullptr);
        }
        Frames(2);
        EXPECT_EQ(stops, 1);
        EXPECT_FALSE(particles.IsAlive());
        Destroy(effect);
        // Sparks moved to the root are not destroyed along with the effect. In the other pass they
        // are already gone and the reference must not be used.
        if (!destroy) Destroy(sparks);
        Frames(1);
    }
}

TEST_F(ParticleTest, LoopingEffectRunsUntilStoppedAndTheCallbackMayDestroyIt) {
    GameObject& effect = GameObject::Create("spawn");
    auto& particles = effect.AddComponent<ParticleSystem>();
    particles.SetDuration(0.25f);
    particles.SetLooping(true);
    int stops = 0;
    particles.SetStopCallback([&] {
        ++stops;
        Destroy(effect);
    });
    particles.Play();
    Frames(10);
    EXPECT_TRUE(particles.IsPlaying());
    particles.Stop();
    EXPECT_EQ(stops, 0);  // the notification comes from the particle update
    // Taken before the frame in which the callback destroys the effect; afterwards the plain
    // references dangle and this handle tells that the object is gone.
    Ref<GameObject> ref(effect);
    Frames(1);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(ref);
    Frames(3);
    EXPECT_EQ(stops, 1);
}

TEST(ParticleColorTest, ModesAndGradients) {
    Gradient gradient;
    gradient.colorKeys = {{{1.0f, 0.0f, 0.0f, 1.0f}, 0.0f}, {{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f}};
    gradient.alphaKeys = {{1.0f, 0.0f}, {0.0f, 0.5f}};
    // A quarter of the way from red to blue gives 0.75 red and 0.25 blue. Alpha has its own keys,
    // falling from 1 to 0 by time 0.5, so it is at half.
    const Color middle = gradient.Evaluate(0.25f);
    EXPECT_FLOAT_EQ(middle.r, 0.75f);
    EXPECT_FLOAT_EQ(middle.b, 0.25f);
    EXPECT_FLOAT_EQ(middle.a, 0.5f);
    EXPECT_FLOAT_EQ(gradient.Evaluate(0.9f).a, 0.0f);   // after the last alpha key
    EXPECT_FLOAT_EQ(gradient.Evaluate(-3.0f).r, 1.0f);  // clamped time
    EXPECT_EQ(Gradient{}.Evaluate(0.5f), Color::White());

    ParticleColor two;
    two.mode = ParticleColorMode::TwoColors;
    two.colorMin = Color::Black();
    two.colorMax = Color::White();
    // The second argument blends the two colours, while the gradient mode below follows the first:
    // 1.0 reads the blue end whatever the 0.3 says.
    EXPECT_FLOAT_EQ(two.Evaluate(0.0f, 0.5f).g, 0.5f);
    ParticleColor overLife;
    overLife.mode = ParticleColorMode::Gradient;
    overLife.gradientMin = gradient;
    EXPECT_FLOAT_EQ(overLife.Evaluate(1.0f, 0.3f).b, 1.0f);
    EXPECT_EQ(ParticleColor::Single(Color::Black()).Evaluate(0.7f, 0.9f), Color::Black());
}

}  // namespace
}  // namespace engine
