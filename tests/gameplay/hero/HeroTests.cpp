/*
 * Checks the hero and the manager that holds it, using a world fixture that supplies the map, the
 * game state and the bullets. Actions go mostly through world.characters, which passes them to the
 * current hero and keeps copies of values such as skin and invincibility for when there is none;
 * the tests then read the hero, its child objects or the manager. Push puts a hero in place and
 * Pop takes it away, and since objects are pooled, a later hero may be the same object as an
 * earlier one. The last part reads clip names and mirroring from the hero's skeleton.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/hero/Character.h"
#include "gameplay/hero/CharacterRenderer.h"
#include "gameplay/hero/DialogBox.h"
#include "gameplay/hero/HealthCharacterBar.h"
#include "gameplay/support/WorldFixture.h"
#include "gameplay/world/Bullet.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {

using namespace App;
using App::Testing::WorldFixture;

// Asks the manager on each call, so a check sees the bullets alive at that moment.
const std::vector<Bullet*>& Bullets(WorldFixture& world) { return world.manager->FindEntities<Bullet>(); }

TEST(HeroTest, FiresUpwardFirstAndKeepsToItsBulletAmount) {
    WorldFixture world;
    Character& hero = world.SpawnHero({8.5f, 10.5f});
    // No direction has been set yet, so this shot shows the way a new hero fires by default.
    EXPECT_TRUE(world.characters->Fire());
    ASSERT_EQ(Bullets(world).size(), 1u);
    EXPECT_EQ(Bullets(world)[0]->Direction(), (engine::Vector2{0.0f, 1.0f})) << "the begin direction is the last one";
    EXPECT_TRUE(world.characters->Fire()) << "a hero exists, so Fire answers true";
    EXPECT_EQ(Bullets(world).size(), 1u) << "amount 1: no second bullet while the first lives";
    EXPECT_EQ(hero.CountBullet(), 1);

    world.Run(1.5f);  // the bullet leaves the map at its top border
    EXPECT_EQ(hero.CountBullet(), 0);
    world.characters->SetDirection({-1.0f, 0.0f});
    // A zero direction means standing still. It must not replace the left facing set just before,
    // or the next bullet would have no way to fly.
    world.characters->SetDirection({0.0f, 0.0f});
    world.characters->Fire();
    ASSERT_EQ(Bullets(world).size(), 1u);
    EXPECT_EQ(Bullets(world)[0]->Direction(), (engine::Vector2{-1.0f, 0.0f})) << "standing still keeps the last facing";
}

TEST(HeroTest, BulletOfAFormerHeroDoesNotCountForTheNextOnTheSameObject) {
    WorldFixture world;
    Character& first = world.SpawnHero({8.5f, 10.5f});
    world.characters->Fire();
    // Pop removes the hero while its bullet is still flying, so the bullet outlives its owner and
    // dies during the next hero's life. Its end must not lower the new count, which would go from
    // 0 to -1 and allow one shot too many.
    world.characters->Pop();
    world.characters->Push();
    // The cast is unchecked and relies on the manager's hero being a Character.
    Character& second = static_cast<Character&>(*world.characters->Character());
    ASSERT_EQ(&first, &second) << "the pool hands the same object out again";
    ASSERT_EQ(Bullets(world).size(), 1u);
    Bullets(world)[0]->Kill();
    EXPECT_EQ(second.CountBullet(), 0);
    world.characters->Fire();
    EXPECT_EQ(second.CountBullet(), 1);
    world.characters->Fire();
    EXPECT_EQ(Bullets(world).size(), 1u) << "the limit still holds for the new hero";
}

TEST(HeroTest, ShieldStunAndInvincibilityEachEndOnTheirOwnTimer) {
    WorldFixture world;
    Character& hero = world.SpawnHero();
    world.characters->EnableShield(3.0f);
    world.Run(2.0f);
    // The second call does not extend the shield. The first timer, started at 0 s, ends it at 3 s,
    // so it is already off at 3.05 s although the second call alone would have lasted until 5 s.
    world.characters->EnableShield(3.0f);
    world.Run(1.05f);
    EXPECT_FALSE(hero.IsShieldActive()) << "the first call's timer turns it off";

    world.characters->Stun();
    EXPECT_TRUE(world.characters->IsStunning());
    world.Run(1.05f);
    EXPECT_FALSE(world.characters->IsStunning());
    // No direction was set in this test: once the stun is over, the hero faces down.
    EXPECT_EQ(hero.Direction(), (engine::Vector2{0.0f, -1.0f}));

    world.characters->EnableInvincible(3.0f);
    EXPECT_TRUE(hero.IsInvincible());
    // The hero and the manager each answer for invincibility, so both have to switch on and off
    // together.
    EXPECT_TRUE(world.characters->IsInvincible());
    world.Run(3.05f);
    EXPECT_FALSE(hero.IsInvincible());
    EXPECT_FALSE(world.characters->IsInvincible());
}

TEST(HeroTest, HeartCounterFollowsTheHeartStackAfterTheFirstSecond) {
    WorldFixture world;
    Character& hero = world.SpawnHero();
    auto* counter = hero.GetGameObject().GetComponentInChildren<HealthCharacterBar>(true);
    IBoosterManager& boosters = world.characters->BoosterManager();
    // Set within the first second of the hero's life, these hearts count as the starting stock and
    // the counter ignores them.
    boosters.SetStackableBooster(BoosterType::Heart, 5);
    EXPECT_EQ(counter->Heart(), 0) << "the level's starting hearts are not shown";
    world.Run(1.05f);
    // Past the first second, the drop from 5 to 4 reaches both the hero's health and the counter,
    // which becomes visible.
    boosters.SetStackableBooster(BoosterType::Heart, 4);
    EXPECT_EQ(hero.Health(), 4);
    EXPECT_TRUE(counter->GetGameObject().ActiveSelf());
    EXPECT_EQ(counter->GetGameObject().GetComponent<engine::TextLabel>()->Text(), "4");
    // With no hearts left the counter is hidden rather than showing a zero.
    boosters.SetStackableBooster(BoosterType::Heart, 0);
    EXPECT_FALSE(counter->GetGameObject().ActiveSelf());
}

TEST(HeroTest, DialogShowsEachItemForItsShareOfTheDuration) {
    WorldFixture world;
    Character& hero = world.SpawnHero();
    auto* dialog = hero.GetGameObject().GetComponentInChildren<DialogBox>(true);
    std::vector<engine::TextLabel*> labels;
    for (std::size_t i = 0; i < 3; ++i) {
        // The labels are found by their place among the dialog's children, so reordering those
        // children breaks the checks below.
        labels.push_back(dialog->GetTransform().GetChild(i).GetGameObject().GetComponent<engine::TextLabel>());
    }
    // Three items share 6 s, so each is shown for 2 s. At 1 s the first item is up, at 3 s the
    // second, and at 6.1 s the dialog is over.
    world.characters->ShowDialog(6.0f, {CharacterDialog::KillAllEnemies, CharacterDialog::FindAndDestroyGate,
                                        CharacterDialog::WalkThroughTheGate});
    EXPECT_TRUE(dialog->GetGameObject().ActiveSelf());
    world.Run(1.0f);
    // The first item lights label 1 and the second lights label 0: the labels do not stand in the
    // order in which the items are passed.
    EXPECT_TRUE(labels[1]->Enabled());
    EXPECT_FALSE(labels[0]->Enabled());
    world.Run(2.0f);
    EXPECT_TRUE(labels[0]->Enabled());
    EXPECT_FALSE(labels[1]->Enabled());
    world.Run(3.1f);
    EXPECT_FALSE(dialog->GetGameObject().ActiveSelf()) << "the bubble hides when it is done";
}

TEST(HeroManagerTest, WithoutAHeroGettersAnswerTheMirrorsAndActionsAnswerFalse) {
    WorldFixture world;
    // Set while no hero exists, the skin is kept by the manager and given to the next hero pushed,
    // as the check after Push shows.
    world.characters->SetSkin(CharacterSkin::Helmer);
    EXPECT_EQ(world.characters->Position(), (engine::Vector2{0.0f, 0.0f})) << "the container's position";
    EXPECT_EQ(world.characters->Direction(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_FALSE(world.characters->IsStunning());
    EXPECT_EQ(world.characters->Character(), nullptr);
    EXPECT_FALSE(world.characters->Fire());
    EXPECT_FALSE(world.characters->EnableShield(1.0f));
    EXPECT_FALSE(world.characters->EnableInvincible(1.0f));
    EXPECT_FALSE(world.characters->Stun());
    EXPECT_FALSE(world.characters->Jump());
    // Popping with nothing on the stack has to be harmless.
    world.characters->Pop();

    world.characters->SetPosition({3.5f, 7.5f});
    world.characters->Push();
    BaseCharacter* hero = world.characters->Character();
    ASSERT_NE(hero, nullptr);
    // The manager's position carries over to the new hero. Depth is a hundredth of the height less
    // 0.001, here 0.075 - 0.001 = 0.074.
    EXPECT_EQ(hero->GetTransform().LocalPosition(), (engine::Vector3{3.5f, 7.5f, 7.5f * 0.01f - 0.001f}));
    EXPECT_EQ(hero->Skin(), CharacterSkin::Helmer);
    world.characters->Pop();
    // One Pop more than there were heroes: the size must stay at 0.
    world.characters->Pop();
    EXPECT_EQ(world.characters->StackSize(), 0u);
}

TEST(HeroManagerTest, PushOverALiveHeroHandsItsPlaceToTheNewOne) {
    WorldFixture world;
    Character& first = world.SpawnHero({4.5f, 4.5f});
    // Moves the object without telling the manager, so the new hero's x shows which source is
    // used: 5.5 from the live transform, not the 4.5 it was spawned at.
    first.GetTransform().SetLocalPosition({5.5f, 4.5f, 0.0f});  // moved by the physics, say
    first.SetDirection({1.0f, 0.0f});
    world.characters->Push();
    BaseCharacter* second = world.characters->Character();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first.IsAlive());
    // Unlike a Pop followed by a Push, pushing over a live hero yields a different object.
    EXPECT_NE(second, &first);
    EXPECT_EQ(second->GetTransform().LocalPosition().x, 5.5f);
    EXPECT_EQ(second->Direction(), (engine::Vector2{1.0f, 0.0f}));
    EXPECT_THAT(world.stateEvents, testing::ElementsAre("failed:Killed")) << "the old hero's removal is a death";

    // The kill bypasses the manager, which finds out when it is next asked for its hero.
    second->Kill();
    EXPECT_EQ(world.characters->Character(), nullptr) << "a killed hero drops off at the next read";
}

TEST(HeroManagerTest, HeroEndingWhileInvincibleLeavesTheNextHeroOnlyTheReviveShield) {
    WorldFixture world;
    world.SpawnHero({8.5f, 0.5f}, 2);
    world.characters->EnableInvincible(3.0f);
    world.Step();
    // Running out of time ends the hero with most of its 3 s of invincibility left. The manager's
    // own flag must be cleared too, or the next hero would start out invincible.
    world.state->Fail(FailureReason::TimeOut);
    EXPECT_EQ(world.characters->Character(), nullptr);
    EXPECT_FALSE(world.characters->IsInvincible());

    world.characters->Push();
    world.characters->SetPosition({8.5f, 0.5f});
    // Revive comes after Push because the shield is given to the hero in place at that moment.
    world.state->Revive();
    BaseCharacter* hero = world.characters->Character();
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->IsInvincible());
    EXPECT_TRUE(hero->IsShieldActive());
    // Waits out the shield first. The bullet then starts on the hero's own spot, so a single step
    // is enough for the hit, which takes the hearts from 2 to 1.
    world.Run(3.1f);
    world.Fire<MonsterBullet>({8.5f, 0.5f}, {0.0f, 0.0f});
    world.Step();
    EXPECT_EQ(world.Hearts(), 1) << "once the shield is down, a hit costs a heart";
}

}  // namespace

namespace {

using namespace App;
using App::Testing::WorldFixture;

// Depends on the skeleton sitting on the hero's first child; a child inserted before it would
// break each check that uses this.
engine::SkeletonAnimation& Look(BaseCharacter& hero) {
    return *hero.GetGameObject().GetTransform().GetChild(0).GetGameObject().GetComponent<engine::SkeletonAnimation>();
}

std::string Clip(BaseCharacter& hero, int track) {
    engine::TrackEntry* entry = Look(hero).GetAnimationState()->GetCurrent(track);
    return entry == nullptr ? std::string() : entry->AnimationName();
}

TEST(CharacterRendererTest, ClipAndMirrorFollowFacingAndFlags) {
    struct Case {
        const char* name;
        engine::Vector2 direction;
        bool moving, invincible, ghosting;
        const char* clip;
        float scaleX, scaleY;
    };
    // The sideways clip is drawn facing left, so facing right mirrors it with an x scale of -1.
    // The vertical clip is drawn facing down, so facing up flips it with a y scale of -1.
    // Invincibility or ghosting forces the idle clip even while moving.
    const Case cases[] = {
        {"moving left", {-1.0f, 0.0f}, true, false, false, "Move Ngang", 1.0f, 1.0f},
        {"idle right", {1.0f, 0.0f}, false, false, false, "Idle Ngang", -1.0f, 1.0f},
        {"moving up while invincible idles", {0.0f, 1.0f}, true, true, false, "Idle Doc", 1.0f, -1.0f},
        {"moving down while ghosting idles", {0.0f, -1.0f}, true, false, true, "Idle Doc", 1.0f, 1.0f},
        {"a diagonal is drawn facing down", {1.0f, 1.0f}, true, false, false, "Move Doc", 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps the flags of one from reaching the next.
        WorldFixture world;
        BaseCharacter& hero = world.SpawnHero();
        world.characters->SetIsInvincible(c.invincible);
        world.characters->SetIsGhosting(c.ghosting);
        world.characters->SetIsMoving(c.moving);
        world.characters->SetDirection(c.direction);
        EXPECT_EQ(Clip(hero, 0), c.clip);
        EXPECT_EQ(Look(hero).GetSkeleton()->ScaleX(), c.scaleX);
        EXPECT_EQ(Look(hero).GetSkeleton()->ScaleY(), c.scaleY);
    }

    WorldFixture world;
    BaseCharacter& hero = world.SpawnHero();
    world.characters->SetDirection({-1.0f, 0.0f});
    world.characters->Fire();
    // Shooting plays on a track of its own, apart from the move and idle clips on track 0, and
    // that track is empty again within 0.3 s.
    EXPECT_EQ(Clip(hero, CharacterRenderer::ShootTrackIndex), "Attack Ngang");
    world.Run(0.3f);
    EXPECT_EQ(Clip(hero, CharacterRenderer::ShootTrackIndex), "") << "the shoot track clears when the clip ends";
}

}  // namespace
