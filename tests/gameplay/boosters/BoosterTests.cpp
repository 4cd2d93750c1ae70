/*
 * Checks boosters against a WorldFixture: how stacks are counted and capped, how curses and
 * freezes run out, how drops are drawn by weight, and how a pickup is taken by touch. An EventLog
 * turns the manager's callbacks into strings, so tests can assert on events as well as on state.
 * Time is moved forward with Run, in seconds, and with Step. Tests that involve chance seed the
 * generator first, so their results repeat.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/boosters/BoosterBlock.h"
#include "gameplay/boosters/BoosterRenderer.h"
#include "gameplay/boosters/DefaultBoosterManager.h"
#include "gameplay/boosters/RandomBoosterManager.h"
#include "gameplay/enemies/Monster.h"
#include "gameplay/support/WorldFixture.h"
#include "kit/entity/UpdateComponent.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"

namespace {

using namespace App;
using App::Testing::WorldFixture;

// The cast is unchecked: it holds only while the fixture gives its characters a
// DefaultBoosterManager.
DefaultBoosterManager& Boosters(WorldFixture& world) {
    return static_cast<DefaultBoosterManager&>(world.characters->BoosterManager());
}

// Every event of the booster manager, as text.
struct EventLog {
    // The callbacks capture this, so a log must stay where it was built; a copied or moved one
    // would leave them writing to the old object.
    explicit EventLog(IBoosterManager& manager) {
        BoosterObserver observer;
        observer.OnStackedBoosterChanged = [this](BoosterType type, int value) {
            events.push_back("stack " + ToString(type) + "=" + std::to_string(value));
        };
        observer.OnSkullBoosterBegan = [this](BoosterType type) { events.push_back("began " + ToString(type)); };
        observer.OnSkullBoosterEnded = [this](BoosterType type) { events.push_back("ended " + ToString(type)); };
        observer.OnUpgradePieceCollected = [this] { events.push_back("piece"); };
        handle = manager.AddObserver(std::move(observer));
    }
    // Matches at the start of the text only, so "began" counts every curse while "ended MegaSpeed"
    // counts one kind.
    [[nodiscard]] int Count(const std::string& prefix) const {
        int count = 0;
        for (const auto& event : events) {
            count += event.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }
    std::vector<std::string> events;
    // Declared after events so that it is destroyed first, ending the registration before the
    // vector the callbacks write to is gone.
    Orvane::ObserverHandlePtr handle;
};

TEST(BoosterManagerTest, StacksReadUpToTheirLimitWhileTheStoredValueGrows) {
    struct Case {
        const char* name;
        BoosterType applied;
        int times;
        BoosterType read;
        int expected;
        std::string lastEvent;
    };
    // Events carry the stored number while reads are capped: a Shield limited to 3 and applied
    // four times reports 4 but reads 3.
    const Case cases[] = {
        {"no limit entry caps at 999", BoosterType::Skate, 1000, BoosterType::Skate, 999, "stack Skate=1000"},
        {"a full stack stores limit + 1", BoosterType::Shield, 4, BoosterType::Shield, 3, "stack Shield=4"},
        {"mega heart adds five hearts", BoosterType::MegaHeart, 1, BoosterType::Heart, 7, "stack Heart=7"},
        {"clock stacks too", BoosterType::Clock, 2, BoosterType::Clock, 2, "stack Clock=2"},
        {"kick changes nothing", BoosterType::Kick, 1, BoosterType::Kick, 0, "stack Heart=2"},
        {"upgrade piece raises its event only", BoosterType::UpgradePiece, 1, BoosterType::UpgradePiece, 0, "piece"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldFixture world;
        world.config->limits.Set(BoosterType::Shield, 3);
        DefaultBoosterManager& boosters = Boosters(world);
        // Set before the log is attached, so this write is not logged. It is also the base for the
        // mega heart row: 2 + 5 = 7.
        boosters.SetStackableBooster(BoosterType::Heart, 2);
        EventLog log(boosters);
        for (int i = 0; i < c.times; ++i) {
            boosters.ApplyBooster(c.applied);
        }
        EXPECT_EQ(boosters.GetStackableBooster(c.read), c.expected);
        // Calling back() on an empty vector is undefined, so a case without events compares the
        // starting hearts instead; the kick row expects that text.
        EXPECT_EQ(log.events.empty() ? std::string("stack Heart=2") : log.events.back(), c.lastEvent);
    }
    WorldFixture world;
    Boosters(world).SetStackableBooster(BoosterType::Heart, -2);
    EXPECT_EQ(Boosters(world).GetStackableBooster(BoosterType::Heart), -2) << "the limit caps from above only";
}

TEST(BoosterManagerTest, SkullCurseRunsTenSecondsAndANewOneEndsTheOld) {
    WorldFixture world;
    // Makes random choices repeat. The checks after the Skull booster leave open which curse it
    // brings.
    engine::Random::Seed(7);
    DefaultBoosterManager& boosters = Boosters(world);
    boosters.SetStackableBooster(BoosterType::Skate, 2);
    EventLog log(boosters);

    boosters.ApplySkullBooster(BoosterType::MegaSpeed, 10.0f);
    EXPECT_TRUE(world.characters->IsGhosting());
    EXPECT_EQ(world.characters->GetStats(CharacterStats::Speed), 5);
    world.Run(4.0f);
    boosters.ApplyBooster(BoosterType::Skull);
    ASSERT_TRUE(boosters.SkullBooster().has_value());
    EXPECT_EQ(log.Count("ended MegaSpeed"), 1) << "the running curse ends before the new one begins";
    // This is 13 s after the first curse began and 9 s after the second, so a curse still running
    // here cannot be living on the first one's ten seconds.
    world.Run(9.0f);
    EXPECT_TRUE(boosters.SkullBooster().has_value()) << "the new curse runs its own ten seconds";
    // Brings the second curse to 10.2 s, just past its end; the margin avoids depending on the
    // exact step where the timer fires.
    world.Run(1.2f);
    EXPECT_FALSE(boosters.SkullBooster().has_value());
    EXPECT_FALSE(world.characters->IsGhosting());
    EXPECT_EQ(log.Count("began"), 2);
    EXPECT_EQ(log.Count("ended"), 2);

    boosters.ApplySkullBooster(BoosterType::Fire, 10.0f);
    EXPECT_FALSE(boosters.SkullBooster().has_value()) << "only the four curse kinds run";
    const std::pair<BoosterType, int> speeds[] = {
        {BoosterType::MegaSpeed, 5}, {BoosterType::Slow, 1}, {BoosterType::Dizzy, 2}, {BoosterType::Exhausted, 2}};
    // Each curse is applied while the previous one still runs, so the speed read must come from
    // the newest curse and not from a mix of both.
    for (const auto& [curse, speed] : speeds) {
        boosters.ApplySkullBooster(curse, 10.0f);
        EXPECT_EQ(world.characters->GetStats(CharacterStats::Speed), speed) << ToString(curse);
    }
    // The cast makes a value outside the known stats, which must be refused rather than answered
    // with a default number.
    EXPECT_THROW(static_cast<void>(world.characters->GetStats(static_cast<CharacterStats>(9))), std::invalid_argument);
}

TEST(BoosterManagerTest, ClockFreezesEnemiesUntilTheFirstClockRunsOut) {
    WorldFixture world;
    Monster& first = world.AddMonster({5.5f, 20.5f}, 3);
    // A freeze shows in the entity's update component: multiplier 0 stops its time, 1 is normal
    // speed.
    auto multiplier = [](Monster& monster) {
        return monster.GetGameObject().GetComponent<Orvane::UpdateComponent>()->TimeMultiplier();
    };
    Boosters(world).ApplyBooster(BoosterType::Clock);
    EXPECT_EQ(multiplier(first), 0.0f);
    world.Run(3.0f);
    Monster& late = world.AddMonster({15.5f, 20.5f}, 3);
    EXPECT_EQ(multiplier(late), 1.0f) << "an enemy arriving during a freeze is not frozen";
    Boosters(world).ApplyBooster(BoosterType::Clock);
    // Now 5.05 s after the first clock but only 2.05 s after the second. Enemies moving again
    // shows that the second clock did not extend the freeze.
    world.Run(2.05f);
    EXPECT_EQ(multiplier(first), 1.0f) << "the first clock's timer frees every enemy";
    EXPECT_EQ(multiplier(late), 1.0f);
    // The stack counts clocks collected, so it still reads 2 after the freeze has run out.
    EXPECT_EQ(Boosters(world).GetStackableBooster(BoosterType::Clock), 2);
}

TEST(BoosterManagerTest, DropsFollowTheWeightsInTableOrder) {
    WorldFixture world;
    DefaultBoosterManager& boosters = Boosters(world);
    // Drops draw from their own generator, so seeding engine::Random would not make this test
    // repeat.
    RandomBoosterHelper::BlocksDropRandom().Seed(11);
    boosters.SetDropBoosterRateConfig({{BoosterType::Heart, 1.0f}, {BoosterType::Shield, 3.0f}});
    int hearts = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const auto drop = boosters.GenerateBooster();
        ASSERT_TRUE(drop.has_value());
        hearts += *drop == BoosterType::Heart ? 1 : 0;
    }
    // Heart's share is 1 / (1 + 3) = 0.25. Over 4000 draws the standard deviation is about 0.007,
    // so 0.03 leaves more than four deviations of room.
    EXPECT_NEAR(static_cast<double>(hearts) / kDraws, 0.25, 0.03);
    // With a total weight of zero there is nothing to choose from, and the result is empty rather
    // than the first or last entry.
    boosters.SetDropBoosterRateConfig({{BoosterType::Heart, 0.0f}, {BoosterType::Shield, 0.0f}});
    EXPECT_FALSE(boosters.GenerateBooster().has_value());
}

TEST(BoosterBlockTest, HeroTouchAppliesTheKindAndFreesTheCell) {
    WorldFixture world;
    // The hero stands at the centre of cell (6, 6), where the pickup is placed next, so a single
    // step is enough for the touch.
    world.SpawnHero({6.5f, 6.5f}, 2);
    auto& pickup = static_cast<BoosterBlock&>(*world.map->AddBoosterBlock(6, 6, BoosterType::MegaHeart));
    auto visibleLayers = [&pickup] {
        int count = 0;
        for (auto* renderer : pickup.GetGameObject().GetComponentsInChildren<BoosterRenderer>(true)) {
            count += renderer->IsVisible() ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(visibleLayers(), 0) << "a mega heart has no look";
    world.Step();
    // Five hearts from the pickup on top of the two the hero had.
    EXPECT_EQ(world.Hearts(), 7);
    EXPECT_FALSE(pickup.IsAlive());
    EXPECT_FALSE(world.map->GetTile(6, 6).has_value());

    auto& shield = static_cast<BoosterBlock&>(*world.map->AddBoosterBlock(20, 20, BoosterType::Shield));
    EXPECT_EQ(visibleLayers(), 1);
    // The hero is still around (6, 6), far from cell (20, 20), so these steps pass without a
    // touch.
    world.Step(3);
    EXPECT_TRUE(shield.IsAlive()) << "nothing but a hero picks it up";
}

}  // namespace
