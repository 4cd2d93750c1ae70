/*
 * Drives the level state of a small world through sequences of Fail, Complete, ResetState and
 * Revive, then compares the recorded events and what is left of the hero, the houses and the
 * bullets. One test runs a table of short scripts, while the others look at what a revival
 * restores and at a completion asked for after a failure. Where a test needs a living hero after a
 * revival, it calls Push on the character manager before Revive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "gameplay/support/WorldFixture.h"
#include "gameplay/world/Bullet.h"
#include "gameplay/world/House.h"
#include "platform/scene/Transform.h"

namespace {

using namespace App;
using App::Testing::WorldFixture;
using testing::ElementsAre;

TEST(StateManagerTest, TheFirstEndOfARunWins) {
    struct Case {
        const char* name;
        std::function<void(WorldFixture&)> act;
        // The whole expected list in order, so an extra event fails the case just as a missing one
        // does.
        std::vector<std::string> events;
        bool heroLeft;
    };
    const Case cases[] = {
        {"fail, then complete",
         [](WorldFixture& w) {
             w.state->Fail(FailureReason::TimeOut);
             w.state->Complete(CompleteReason::KillAllMonsters);
         },
         {"failed:TimeOut"},
         false},
        {"complete, then fail: the hero stays",
         [](WorldFixture& w) {
             w.state->Complete(CompleteReason::KillAllMonsters);
             w.state->Fail(FailureReason::Killed);
         },
         {"completed"},
         true},
        {"the hero's removal fails once",
         [](WorldFixture& w) {
             // No Fail call is made for this death: the removal alone has to yield
             // "failed:Killed", and the later TimeOut must add nothing.
             w.characters->Character()->Kill();
             w.state->Fail(FailureReason::TimeOut);
         },
         {"failed:Killed"},
         false},
        {"a reset lets the next end through",
         [](WorldFixture& w) {
             w.state->Complete(CompleteReason::KillAllMonsters);
             // Without this call the second Complete would be dropped, as in the cases above, and
             // the list would hold one "completed" instead of two.
             w.state->ResetState();
             w.state->Complete(CompleteReason::KillAllMonsters);
         },
         {"completed", "completed"},
         true},
        {"revive on a running level changes nothing", [](WorldFixture& w) { w.state->Revive(); }, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldFixture world;
        world.SpawnHero();
        world.Fire<CharacterBullet>({3.0f, 20.0f}, {0.0f, 0.0f});
        c.act(world);
        EXPECT_EQ(world.stateEvents, c.events);
        EXPECT_EQ(world.characters->Character() != nullptr, c.heroLeft);
        // The bullet outlives every script, since neither an end nor a reset clears bullets and a
        // revival that takes effect, which would, never happens here.
        EXPECT_EQ(world.manager->FindEntities<Bullet>().size(), 1u);
        // No house was added to this world, so one found here would mean that Revive rebuilt a
        // base on a running level.
        EXPECT_TRUE(world.manager->FindEntities<House>().empty());
        if (BaseCharacter* hero = world.characters->Character()) {
            EXPECT_FALSE(hero->IsShieldActive());
        }
    }
}

TEST(StateManagerTest, ReviveShieldsTheNewHeroRebuildsAMissingBaseAndClearsBullets) {
    for (bool baseDestroyed : {true, false}) {
        SCOPED_TRACE(baseDestroyed ? "base destroyed" : "base standing");
        WorldFixture world;
        world.SpawnHero();
        House& base = world.AddHouse();
        world.Fire<CharacterBullet>({3.0f, 20.0f}, {0.0f, 0.0f});
        world.Fire<MonsterBullet>({5.0f, 20.0f}, {0.0f, 0.0f});
        if (baseDestroyed) {
            // The damage has to end the run by itself, because Revive leaves a running level as it
            // is.
            base.TakeDamage();
        } else {
            world.state->Fail(FailureReason::TimeOut);
        }
        world.characters->Push();
        world.state->Revive();
        const auto& houses = world.manager->FindEntities<House>();
        // Stops the test here on a wrong count, as the next lines index houses[0].
        ASSERT_EQ(houses.size(), 1u);
        EXPECT_TRUE(houses[0]->IsAlive());
        if (baseDestroyed) {
            // Checked only for the rebuilt base; a standing one keeps the place AddHouse gave it.
            EXPECT_EQ(houses[0]->GetTransform().LocalPosition(), (engine::Vector3{12.5f, 1.5f, 0.125f}));
        }
        EXPECT_TRUE(world.manager->FindEntities<Bullet>().empty());
        EXPECT_TRUE(world.characters->Character()->IsShieldActive());
        // The shield is on right after the revival and must be gone 3.05 seconds later, which
        // bounds its length from above.
        world.Run(3.05f);
        EXPECT_FALSE(world.characters->Character()->IsShieldActive());
    }
}

TEST(StateManagerTest, CompletionAskedWhileFailingGoesThroughOnceTheRunIsRevived) {
    WorldFixture world;
    world.SpawnHero();
    world.state->Fail(FailureReason::Killed);
    world.state->Complete(CompleteReason::KillAllMonsters);  // the last enemy went during the failure delay
    EXPECT_THAT(world.stateEvents, ElementsAre("failed:Killed"));
    world.characters->Push();
    world.state->Revive();
    // The completion held back during the failure is reported by Revive itself, with no second
    // Complete call.
    EXPECT_THAT(world.stateEvents, ElementsAre("failed:Killed", "completed"));
    EXPECT_TRUE(world.state->IsEnded());

    // Same steps in a fresh world, but with a reset before the revival, so the pending completion
    // is dropped and Revive has nothing to report.
    WorldFixture reset;
    reset.SpawnHero();
    reset.state->Fail(FailureReason::Killed);
    reset.state->Complete(CompleteReason::KillAllMonsters);
    reset.state->ResetState();
    reset.state->Revive();
    EXPECT_THAT(reset.stateEvents, ElementsAre("failed:Killed")) << "a reset forgets it";
}

}  // namespace
