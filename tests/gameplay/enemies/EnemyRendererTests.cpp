/*
 * Checks what the enemy renderers show: which clip plays on which track, how the skeleton is
 * mirrored and when a tank is invincible. The tests drive a Monster in an EnemyWorld and read the
 * result back from the animation state and skeleton of its active look. The water lily tests
 * follow a timed cycle of opening and closing that runs on real time, through pause, death, reuse
 * of the tank and the end of the level. The last group uses SkeletalHelper and SkeletonAnimHelper
 * directly on game objects, without a monster.
 */
#include <gtest/gtest.h>

#include "gameplay/enemies/MonsterRenderer.h"
#include "gameplay/enemies/MonsterRendererSkin.h"
#include "gameplay/enemies/MonsterRendererSkinWaterLily.h"
#include "gameplay/support/EnemyWorld.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/core/Time.h"

namespace App {
namespace {

using EnemyWorldTesting::EnemyWorld;
using Orvane::MoveDirection;

// Follows the chain without checks, so the tank must already have an active look with an
// animation.
engine::SkeletonAnimation& AnimationOf(Monster& monster) { return *monster.Renderer()->Active()->Animation(); }

// An empty track gives an empty string, which lets a test compare against "" to show that a track
// has been cleared.
std::string ClipOn(Monster& monster, int track) {
    const engine::TrackEntry* entry = AnimationOf(monster).GetAnimationState()->GetCurrent(track);
    return entry == nullptr ? std::string() : entry->AnimationName();
}

TEST(EnemyRendererTest, ClipsAndMirroringFollowTheFacing) {
    struct Case {
        MoveDirection facing;
        const char* move;
        float moveX, moveY;
        const char* die;
        float dieX, dieY;
    };
    // Left and Right share the side clips, and Right flips them with a horizontal scale of -1.
    // Moving up also flips the vertical scale, but "Die Up" needs it back at 1, so the die
    // animation has to set both scales again.
    for (const Case& c : {Case{MoveDirection::Left, "Move Side", 1, 1, "Die Side", 1, 1},
                          Case{MoveDirection::Right, "Move Side", -1, 1, "Die Side", -1, 1},
                          Case{MoveDirection::Up, "Move Up", 1, -1, "Die Up", 1, 1},
                          Case{MoveDirection::Down, "Move Down", 1, 1, "Die Down", 1, 1}}) {
        EnemyWorld enemies;
        Monster& tank = enemies.Spawn({5.0f, 5.0f});
        // Turns the tank away first, so that the next call is a real change of facing; repeating
        // the current facing starts no new clip.
        tank.SetDirection(c.facing == MoveDirection::Left ? MoveDirection::Up : MoveDirection::Left);
        tank.SetDirection(c.facing);
        engine::Skeleton& skeleton = *AnimationOf(tank).GetSkeleton();
        EXPECT_EQ(ClipOn(tank, 0), c.move);
        EXPECT_EQ(skeleton.ScaleX(), c.moveX);
        EXPECT_EQ(skeleton.ScaleY(), c.moveY);
        tank.Renderer()->PlayDieAnimation();
        EXPECT_EQ(ClipOn(tank, 0), c.die);
        EXPECT_EQ(skeleton.ScaleX(), c.dieX);
        EXPECT_EQ(skeleton.ScaleY(), c.dieY);
    }
}

TEST(EnemyRendererTest, TheSameFacingTwiceRedrawsOnceAndTheKindPicksTheLook) {
    EnemyWorld enemies;
    Monster& tank = enemies.Spawn({5.0f, 5.0f}, nullptr, MonsterSkin::Red);
    EXPECT_EQ(tank.Renderer()->Active()->Skin(), "Red");
    EXPECT_EQ(AnimationOf(tank).GetSkeleton()->GetSkin()->Name(), "Red");
    tank.SetDirection(MoveDirection::Up);
    const engine::TrackEntry* first = AnimationOf(tank).GetAnimationState()->GetCurrent(0);
    tank.SetDirection(MoveDirection::Up);
    // The same entry pointer shows that the second call did not restart the clip.
    EXPECT_EQ(AnimationOf(tank).GetAnimationState()->GetCurrent(0), first);
    int active = 0;
    // The argument true includes inactive children, so the looks of the other kinds are visited
    // too and exactly one must be switched on.
    for (auto* look : tank.GetGameObject().GetComponentsInChildren<MonsterRendererSkin>(true)) {
        active += look->GetGameObject().ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(active, 1);
}

TEST(EnemyRendererTest, ShootClipPlaysOverTheMoveClipAndClearsItsTrack) {
    EnemyWorld enemies;
    Monster& tank = enemies.Spawn({5.0f, 5.0f});
    tank.SetDirection(MoveDirection::Down);
    tank.Renderer()->PlayShootAnimation();
    EXPECT_EQ(ClipOn(tank, 0), "Move Down");
    EXPECT_EQ(ClipOn(tank, MonsterRendererSkin::ShootTrackIndex), "Attack Down");
    enemies.Run(0.2f);
    // The shoot clip has finished after 0.2 s and its track must be empty again, while the move
    // clip on track 0 was never interrupted.
    EXPECT_EQ(ClipOn(tank, MonsterRendererSkin::ShootTrackIndex), "");
    EXPECT_EQ(ClipOn(tank, 0), "Move Down");
}

TEST(EnemyRendererTest, AFacingOutsideTheFourValuesIsRefused) {
    EnemyWorld enemies;
    Monster& tank = enemies.Spawn({5.0f, 5.0f});
    MonsterRendererSkin& look = *tank.Renderer()->Active();
    // Called on the look itself, with a value that has no clip. The die and shoot calls take no
    // facing of their own, yet they too must throw after the refused one.
    EXPECT_THROW(look.SetDirection(static_cast<MoveDirection>(7)), std::out_of_range);
    EXPECT_THROW(look.PlayDieAnimation(), std::out_of_range);
    EXPECT_THROW(look.PlayShootAnimation(), std::out_of_range);
}

class WaterLilyTest : public ::testing::Test {
protected:
    EnemyWorld enemies{MonsterSkin::Pink};

    // Real-time milliseconds pass with each step; paused game time does not stop them.
    void RunReal(float seconds) { enemies.Run(seconds); }
};

TEST_F(WaterLilyTest, OpensForSixSecondsAndIsInvincibleWhileClosed) {
    Monster& tank = enemies.Spawn({5.0f, 5.0f}, nullptr, MonsterSkin::Pink);
    EXPECT_EQ(ClipOn(tank, 0), "Close to Open");
    EXPECT_FALSE(tank.Invincible());
    RunReal(0.6f);
    EXPECT_EQ(ClipOn(tank, 0), "Open Idle");
    RunReal(6.0f);  // 6.6 s: the closing clip plays, still open
    EXPECT_EQ(ClipOn(tank, 0), "Open to Close");
    EXPECT_FALSE(tank.Invincible());
    RunReal(0.5f);
    EXPECT_EQ(ClipOn(tank, 0), "Close Idle");
    EXPECT_TRUE(tank.Invincible());
    RunReal(3.0f);  // reopening clip: the flag stays raised
    EXPECT_EQ(ClipOn(tank, 0), "Close to Open");
    EXPECT_TRUE(tank.Invincible());
    RunReal(0.5f);
    EXPECT_EQ(ClipOn(tank, 0), "Open Idle");
    EXPECT_FALSE(tank.Invincible());
}

TEST_F(WaterLilyTest, PausingTheGameDoesNotStopTheWaits) {
    Monster& tank = enemies.Spawn({5.0f, 5.0f}, nullptr, MonsterSkin::Pink);
    RunReal(0.6f);
    ASSERT_EQ(ClipOn(tank, 0), "Open Idle");
    engine::Time::SetTimeScale(0.0f);
    // 400 steps of 1/60 s are about 6.7 s, more than the 6 s wait. With game time running, the
    // tank would already show "Close Idle" by then.
    for (int i = 0; i < 400; ++i) {
        engine::FrameClock::Step(1.0f / 60.0f);
    }
    engine::Time::SetTimeScale(1.0f);
    // The 6 s wait ran out while paused; the closing clip starts at once.
    EXPECT_EQ(ClipOn(tank, 0), "Open to Close");
}

TEST_F(WaterLilyTest, ATankThatEndsWhileClosedStopsCyclingAndItsReuseStartsAFreshChain) {
    Monster& tank = enemies.Spawn({5.0f, 5.0f}, nullptr, MonsterSkin::Pink);
    RunReal(7.0f);
    ASSERT_EQ(ClipOn(tank, 0), "Close Idle");
    ASSERT_TRUE(tank.Invincible());
    tank.Kill();
    Monster& next = enemies.Spawn({9.0f, 5.0f}, nullptr, MonsterSkin::Pink);
    // The test only means something if the second tank is the same object as the first, because
    // only then could the old chain act on the new use.
    ASSERT_EQ(&next, &tank);
    EXPECT_FALSE(next.Invincible());
    // The old chain's 3 s wait ends at about 9.9 s; it must not close or open the new use.
    RunReal(0.6f);
    EXPECT_EQ(ClipOn(next, 0), "Open Idle");
    // The new use is now 3.6 s old, which is past the end of the old chain's wait but well inside
    // its own 6 s wait.
    RunReal(3.0f);
    EXPECT_EQ(ClipOn(next, 0), "Open Idle");
    EXPECT_FALSE(next.Invincible());
    RunReal(3.0f);
    EXPECT_EQ(ClipOn(next, 0), "Open to Close");

    next.Kill();
    // A full cycle takes about 10 s, so 12 s would bring a chain that had survived the kill to its
    // closed phase.
    RunReal(12.0f);
    EXPECT_FALSE(next.Invincible());
}

TEST(WaterLilyLevelTest, TheChainEndsWithTheLevel) {
    {
        EnemyWorld enemies{MonsterSkin::Pink};
        Monster& tank = enemies.Spawn({5.0f, 5.0f}, nullptr, MonsterSkin::Pink);
        enemies.Run(0.6f);
        ASSERT_EQ(ClipOn(tank, 0), "Open Idle");
    }  // the level's objects are destroyed in the middle of the 6 s wait
    // 800 steps are about 13 s, longer than the rest of the wait plus a whole cycle. A
    // continuation that still used the destroyed tank would run in this loop; getting to the end
    // is the result.
    for (int i = 0; i < 800; ++i) {
        engine::FrameClock::Step(1.0f / 60.0f);
    }
    SUCCEED();
}

}  // namespace
}  // namespace App

#include "gameplay/view/SkeletalHelper.h"
#include "gameplay/view/SkeletonAnimHelper.h"
#include "platform/core/Console.h"
#include "support/ProcessState.h"

namespace App {
namespace {

class SkeletalHelperTest : public testsupport::ProcessTest {
protected:
    SkeletalHelperTest() {
        data = engine::SkeletonData::Parse(EnemyWorldTesting::kSkeleton, ".", "helper test skeleton");
        // Parsed from the same text as data, so skins and clips have the same names, yet it is a
        // separate object and SetData sees a real change.
        other = engine::SkeletonData::Parse(EnemyWorldTesting::kSkeleton, ".", "second skeleton");
    }

    std::shared_ptr<const engine::SkeletonData> data;
    std::shared_ptr<const engine::SkeletonData> other;
};

TEST_F(SkeletalHelperTest, SkinsOfTheDataAreShownOthersIgnoredAndNewDataKeepsTheClip) {
    auto& object = engine::GameObject::Create("Look");
    auto& animation = object.AddComponent<engine::SkeletonAnimation>(data);
    SkeletalHelper helper(&animation);
    helper.SetSkin(std::string("Orange"));
    EXPECT_EQ(animation.GetSkeleton()->GetSkin()->Name(), "Orange");
    {
        engine::ConsoleCapture quiet;
        // The skeleton has no skin of this name, so the call must leave Orange in place. The
        // console is captured for this one call only.
        helper.SetSkin(std::string("Purple"));
    }
    EXPECT_EQ(animation.GetSkeleton()->GetSkin()->Name(), "Orange");
    helper.SetSkin(std::string("Pink"));

    helper.SetScaleX(-1.0f);
    helper.SetScaleY(-1.0f);
    int completions = 0;
    helper.Play("Open Idle", true, [&] { ++completions; });
    // Sets a position other than the start, so that a clip restarted by SetData would be noticed.
    animation.GetAnimationState()->GetCurrent(0)->SetTrackTime(0.25f);
    // SetData replaces the skeleton and its animation state, so the entry, the skeleton and the
    // skin are fetched again below instead of being kept from before.
    helper.SetData(other);
    EXPECT_EQ(animation.SkeletonDataAsset(), other);
    const engine::TrackEntry* entry = animation.GetAnimationState()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->AnimationName(), "Open Idle");
    EXPECT_TRUE(entry->Loop());
    EXPECT_FLOAT_EQ(entry->TrackTime(), 0.25f);
    EXPECT_EQ(animation.GetSkeleton()->ScaleX(), -1.0f);
    EXPECT_EQ(animation.GetSkeleton()->ScaleY(), 1.0f);  // only the horizontal scale carries over
    ASSERT_NE(animation.GetSkeleton()->GetSkin(), nullptr);
    EXPECT_EQ(animation.GetSkeleton()->GetSkin()->Name(), "Pink");

    helper.Play("Spawn", 1, false, [&] { ++completions; });
    helper.ClearTrack(1);
    // One second is more than the "Spawn" clip needs, as the next test sees it complete within 0.6
    // s. The counter would therefore have moved if clearing the track had kept the callback.
    animation.UpdateAnimation(1.0f);
    EXPECT_EQ(completions, 0);  // the completion of a cleared entry never runs
}

TEST_F(SkeletalHelperTest, TheStandAloneHelperMirrorsTowardAHorizontalFacing) {
    auto& object = engine::GameObject::Create("Anim");
    auto& animation = object.AddComponent<engine::SkeletonAnimation>(data);
    auto& helper = object.AddComponent<SkeletonAnimHelper>();
    struct Case {
        engine::Vector2 facing;
        float scaleX;
    };
    // The cases run in order on one helper and build on each other. Only the sign of x matters,
    // and x = 0 keeps the last mirroring: (0, 1) stays at -1 because (-1, 0) came before it.
    // Facing left gives -1 here, while the monster looks use 1 for left.
    for (const Case& c : {Case{{-1.0f, 0.0f}, -1.0f}, Case{{0.0f, 1.0f}, -1.0f}, Case{{1.0f, 0.0f}, 1.0f},
                          Case{{1.0f, 0.0f}, 1.0f}, Case{{-0.5f, -0.5f}, -1.0f}}) {
        helper.SetDirection(c.facing);
        EXPECT_EQ(animation.GetSkeleton()->ScaleX(), c.scaleX) << c.facing.x << ", " << c.facing.y;
    }
    int completed = 0;
    ASSERT_NE(helper.PlayAnimByName("Spawn", false, [&] { ++completed; }), nullptr);
    animation.UpdateAnimation(0.6f);
    EXPECT_EQ(completed, 1);
    helper.SetSkin("Red");
    EXPECT_EQ(animation.GetSkeleton()->GetSkin()->Name(), "Red");
}

}  // namespace
}  // namespace App
