/*
 * Runs whole levels through LevelView, with fake skin and shop services and real configuration
 * values, to check how a level is built, timed, failed and revived. The LevelHost fixture
 * registers the services, Create builds the view and attaches an observer, and the test then calls
 * LoadLevel and advances time with Frames. Observer callbacks write into the fixture's events
 * list, camera size and stats counter, which the tests compare with the expected order. Services,
 * shop counts and skin rewards have to be in place before LoadLevel, because the level's starting
 * state is built from them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/config/DefaultConfigManager.h"
#include "gameplay/config/LevelConfig.h"
#include "gameplay/contracts/IBombSkinManager.h"
#include "gameplay/contracts/IHeroSkinManager.h"
#include "gameplay/contracts/IShopBoosterManager.h"
#include "gameplay/contracts/ISkinInfo.h"
#include "gameplay/hero/BaseCharacter.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/input/IInputDetector.h"
#include "gameplay/level/IStateManager.h"
#include "gameplay/level/LevelView.h"
#include "gameplay/support/WorldFixture.h"
#include "gameplay/view/SpawnEffect.h"
#include "gameplay/world/MapTilemaps.h"
#include "gameplay/world/TileType.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/tilemap/TileCodec.h"
#include "platform/tilemap/TilemapGroup.h"

namespace {

using namespace App;
namespace Ext = Orvane::ServiceLocatorExtensions;

// Describes one owned, selected skin. Only its booster rewards vary: a test fills them in to see
// them reach the hero's stacks, and left unset they mean no rewards.
class SkinInfo final : public ISkinInfo {
public:
    std::string Id() const override { return "skin_hero_0"; }
    std::string Name() const override { return "Zoro"; }
    int Cost() const override { return 0; }
    bool IsOwned() const override { return true; }
    void SetIsOwned(bool) override {}
    bool IsSelected() const override { return true; }
    float RewardCoinPercent() const override { return 0.0f; }
    const std::optional<OrderedMap<BoosterType, int>>& RewardBoosters() const override { return rewards; }
    int RewardReviveTime() const override { return 0; }
    std::optional<OrderedMap<BoosterType, int>> rewards;
};

class HeroSkins final : public IHeroSkinManager {
public:
    CharacterSkin CurrentSkin() const override { return CharacterSkin::Zoro; }
    void SetCurrentSkin(CharacterSkin) override {}
    void SetOwned(CharacterSkin, bool) override {}
    std::vector<CharacterSkin> AllSkins() const override { return {CharacterSkin::Zoro}; }
    // Each call hands out a new copy of info. Rewards set on the fixture therefore reach only
    // later calls, so a test sets them before LoadLevel.
    std::shared_ptr<ISkinInfo> GetInfo(CharacterSkin) override { return std::make_shared<SkinInfo>(info); }
    SkinInfo info;
};

class BombSkins final : public IBombSkinManager {
public:
    engine::Task<> Initialize() override { return engine::CompletedTask(); }
    BombSkin CurrentSkin() const override { return BombSkin::Default; }
    void SetCurrentSkin(BombSkin) override {}
    void SetOwned(BombSkin, bool) override {}
    std::vector<BombSkin> AllSkins() const override { return {}; }
    std::shared_ptr<ISkinBombInfo> GetInfo(BombSkin) override { return nullptr; }
};

// A shop that also reports use: UseBooster lowers the count, never below 0, and then notifies its
// observers. Buying or setting counts directly notifies nobody.
class Shop final : public IShopBoosterManager, public Orvane::ObserverManager<ShopBoosterObserver> {
public:
    engine::Task<> Initialize() override { return engine::CompletedTask(); }
    const OrderedMap<BoosterType, int>& AllBoosters() const override { return counts; }
    int CountBooster(BoosterType type) const override {
        const int* count = counts.Find(type);
        return count == nullptr ? 0 : *count;
    }
    void BuyBooster(BoosterType type, int amount) override { counts.Set(type, CountBooster(type) + amount); }
    void UseBooster(BoosterType type, int amount) override {
        // A type that was never stocked causes neither an entry nor a notification.
        if (counts.Find(type) == nullptr) return;
        counts.Set(type, std::max(0, CountBooster(type) - amount));
        DispatchEvent([type](const ShopBoosterObserver& o) {
            // An observer may fill in only the callbacks it needs, and calling an empty
            // std::function would throw.
            if (o.OnNumBoosterChanged) o.OnNumBoosterChanged(type);
        });
    }
    OrderedMap<BoosterType, int> counts;
};

// Keeps the hero still and its buttons unpressed, so position, stacks and clock change only
// through the level's own rules.
class Idle final : public IInputDetector {
public:
    engine::Vector2 GetDirection() override { return {}; }
    bool IsPressed(ButtonControllerType) override { return false; }
};

std::shared_ptr<DefaultConfigManager> Tuning() {
    DefaultConfigManager::Fields fields;
    fields.minTimeStep = 0.001f;
    // Equal to the frame length used by Frames. The clock tests count frames, so a frame has to
    // pass in full for their totals to hold.
    fields.maxTimeStep = 1.0f / 60.0f;
    fields.baseMovementSpeed = 4.0f;
    fields.bonusMovementSpeed = 0.5f;
    // One heart is the starting value that the first level's rule raises to two, so the tests can
    // tell levels with and without that rule apart.
    fields.initialHeart = 1;
    fields.initialDamage = 1;
    fields.shieldDuration = 5;
    fields.fireLimit = 5;
    fields.bombLimit = 5;
    fields.skateLimit = 5;
    fields.upgradeAttackGains = {0, 1};
    fields.upgradeHpGains = {0, 1};
    fields.upgradeMoveSpeedGains = {0.0f};
    return std::make_shared<DefaultConfigManager>(fields);
}

// A 26 x 26 map of ground with the hero's start at (8, 0) and the base at (11, 0).
std::shared_ptr<engine::TilemapGroup> Map() {
    auto group = std::make_shared<engine::TilemapGroup>();
    auto& ground = group->AddLayer("Ground");
    auto& things = group->AddLayer("Things");
    // Ground covers all 676 cells, while the two markers go on a layer of their own so that they
    // do not overwrite the ground beneath them.
    for (int x = 0; x < 26; ++x) {
        for (int y = 0; y < 26; ++y) ground.SetWord(x, y, engine::TileCodec::Encode(static_cast<int>(TileType::BG_0)));
    }
    things.SetWord(8, 0, engine::TileCodec::Encode(static_cast<int>(TileType::CharacterSpawn)));
    things.SetWord(11, 0, engine::TileCodec::Encode(static_cast<int>(TileType::House_180)));
    return group;
}

// Members are destroyed in reverse order, so the observer handle goes first, before the events
// list and counters its callbacks write to, and the world and services go last.
class LevelHost : public ::testing::Test {
protected:
    void SetUp() override {
        // The hero skins and the shop are registered through the fixture's own pointers, so a test
        // can still change their data after this point. The bomb skins need no such access and are
        // made in place.
        Ext::Provide(services, Orvane::ServiceInstance(heroSkins));
        Ext::Provide(services, Orvane::ServiceInstance(std::make_shared<BombSkins>()));
        Ext::Provide(services, Orvane::ServiceInstance(shop));
    }

    LevelView& Create(std::vector<float> durations) {
        LevelViewDef def;
        // Gives one story level per duration, all with the same map layout and no monsters, so the
        // levels differ only in their clocks.
        for (float duration : durations) {
            def.storyLevelConfigs.push_back(std::make_shared<LevelConfig>(Map(), Audio::Music1, duration,
                                                                          std::vector<LevelConfig::AmountMonster>{}));
        }
        def.configManager = tuning;
        def.entityFactory = world.factory;
        // The view receives the address of the fixture's locator, not ownership, so the fixture
        // has to outlive it.
        def.services = &services;
        auto& host = engine::GameObject::Create("Level").AddComponent<LevelView>(def);
        LevelObserver observer;
        observer.LevelCompleting = [this] { events.push_back("completing"); };
        observer.LevelCompleted = [this](CompleteReason r) { events.push_back("completed:" + ToString(r)); };
        observer.LevelFailing = [this] { events.push_back("failing"); };
        observer.LevelFailed = [this](FailureReason r) { events.push_back("failed:" + ToString(r)); };
        observer.TimeRemaining1Min = [this] { events.push_back("1min"); };
        observer.OnCameraSizeChanged = [this](float w, float h) { camera = {w, h}; };
        observer.StatsChanged = [this] { ++statsChanged; };
        // Registered before the test calls LoadLevel, so stats and camera changes raised while the
        // level is being built are recorded too.
        registration = host.ObserverManager().AddObserver(observer);
        return host;
    }
    // Frames of 1/60 s: the host steps itself in each frame's update.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    int Stack(LevelView& host, BoosterType type) {
        return host.CharacterManager()->BoosterManager().GetStackableBooster(type);
    }

    Testing::WorldFixture world;
    Orvane::ServiceLocator services;
    std::shared_ptr<HeroSkins> heroSkins = std::make_shared<HeroSkins>();
    std::shared_ptr<Shop> shop = std::make_shared<Shop>();
    std::shared_ptr<DefaultConfigManager> tuning = Tuning();
    std::vector<std::string> events;
    engine::Vector2 camera{};
    int statsChanged = 0;
    Orvane::ObserverHandlePtr registration;
};

TEST_F(LevelHost, BuildsTheLevelWithItsBoosterAndHeartRules) {
    shop->counts.Set(BoosterType::Fire, 2);
    shop->counts.Set(BoosterType::Shield, 3);  // spent by the controller, not moved in
    // Two clocks should reach the stacks and lengthen the level; the Bomb entry adds a reward with
    // an amount of 0.
    heroSkins->info.rewards = OrderedMap<BoosterType, int>{{BoosterType::Clock, 2}, {BoosterType::Bomb, 0}};
    LevelView& host = Create({100.0f, 200.0f});
    host.LoadLevel(0, ILevelService::GameMode::Story, std::make_shared<Idle>());

    // The spawn marker sits on cell (8, 0), and the hero stands in the middle of it.
    EXPECT_EQ(host.CharacterManager()->Position(), (engine::Vector2{8.5f, 0.5f}));
    EXPECT_EQ(Stack(host, BoosterType::Heart), 2);  // level 0 lifts a single heart to two
    EXPECT_EQ(Stack(host, BoosterType::Fire), 2);
    // The fire boosters are moved, not copied: the two now on the hero's stack are gone from the
    // shop.
    EXPECT_EQ(shop->CountBooster(BoosterType::Fire), 0);
    EXPECT_EQ(shop->CountBooster(BoosterType::Shield), 3);
    EXPECT_EQ(Stack(host, BoosterType::Clock), 2);
    EXPECT_GE(statsChanged, 1);
    // Each clock is worth 10 s, so two add 20 to the level's 100. The helper below then adds 90 to
    // what remains, giving 210.
    EXPECT_FLOAT_EQ(host.RemainingTime(), 120.0f);  // 100 + 2 clocks
    host.ApplyMidHelper(LevelView::MidHelperType::Clock90s);
    EXPECT_FLOAT_EQ(host.RemainingTime(), 210.0f);
    EXPECT_FLOAT_EQ(camera.y, 26.0f);  // the 16:9 fit without a camera
    EXPECT_FLOAT_EQ(camera.x, 26.0f * 16.0f / 9.0f);
    EXPECT_THROW(host.ApplyMidHelper(static_cast<LevelView::MidHelperType>(1)), std::out_of_range);
}

TEST_F(LevelHost, AnIndexPastTheEndPlaysTheLastLevelWithoutTheFirstLevelsHeartRule) {
    LevelView& host = Create({100.0f, 200.0f});
    // Index 7 with two levels falls back to the last one and its 200 s. A negative index has no
    // such fallback and raises invalid_argument.
    host.LoadLevel(7, ILevelService::GameMode::Story, std::make_shared<Idle>());
    EXPECT_FLOAT_EQ(host.RemainingTime(), 200.0f);
    EXPECT_EQ(Stack(host, BoosterType::Heart), 1);
    EXPECT_THROW(host.LoadLevel(-1, ILevelService::GameMode::Story, nullptr), std::invalid_argument);
}

TEST_F(LevelHost, TheClockWarnsOnceAndRunsOutWhilePausingFreezesIt) {
    LevelView& host = Create({61.0f});
    host.LoadLevel(0, ILevelService::GameMode::Story, std::make_shared<Idle>());
    // 30 frames are half a second, leaving 60.5 s, still above the one-minute mark. The next 40
    // bring the total to 70 frames, about 1.17 s, leaving 59.83 s, so the warning has been given.
    Frames(30);
    EXPECT_TRUE(events.empty());
    Frames(40);
    EXPECT_EQ(events, std::vector<std::string>{"1min"});

    host.SetIsPaused(true);
    const float left = host.RemainingTime();
    // Two seconds of frames pass while paused and must not count, which is why the frame total
    // below starts at 70 and not 190.
    Frames(120);
    EXPECT_FLOAT_EQ(host.RemainingTime(), left);
    host.SetIsPaused(false);

    // 61 s of unpaused frames in all: 70 so far.
    int frames = 70;
    // The second event is the start of the failure. The frame cap, 5 beyond the expected 3660,
    // ends the loop if that event never comes.
    while (events.size() < 2 && frames < 61 * 60 + 5) {
        Frames(1);
        ++frames;
    }
    // One frame of slack allows for rounding when thousands of 1/60 s steps are added up.
    EXPECT_NEAR(frames, 61 * 60, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"1min", "failing"}));
    EXPECT_FLOAT_EQ(host.RemainingTime(), 0.0f);
    // Failing comes at once, but failed follows only after about half a second: nothing new by 28
    // frames, the final event by 30.
    Frames(28);
    EXPECT_EQ(events.size(), 2u);
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"1min", "failing", "failed:TimeOut"}));
    EXPECT_EQ(host.CurrentState(), LevelView::State::Failed);
}

TEST_F(LevelHost, AReviveDuringTheFailureDelayPutsTheHeroBackAndTheClockRestarts) {
    LevelView& host = Create({61.0f});
    host.LoadLevel(0, ILevelService::GameMode::Story, std::make_shared<Idle>());
    Frames(60);
    // The failing event is raised inside this call, without waiting for a frame.
    host.StateManager()->Fail(FailureReason::Killed);
    EXPECT_EQ(events.back(), "failing");
    // 10 frames stay well within the delay of about 30, so the revive arrives before the failure
    // becomes final.
    Frames(10);
    host.Revive();
    EXPECT_EQ(host.CurrentState(), LevelView::State::Playing);
    EXPECT_EQ(host.CharacterManager()->Position(), (engine::Vector2{8.5f, 0.5f}));
    // An ASSERT, since the next line dereferences the pointer and must not run on null.
    ASSERT_NE(host.CharacterManager()->Character(), nullptr);
    EXPECT_TRUE(host.CharacterManager()->Character()->IsShieldActive());
    Frames(1);
    // The clock restarts from the full 61 s and has lost a single frame, instead of carrying on
    // from the roughly 60 s left before the failure.
    EXPECT_NEAR(host.RemainingTime(), 61.0f - 1.0f / 60.0f, 1e-4f);
    // Together with the frame above, 61 frames pass after the revive. That is longer than the
    // failure delay, so a cancelled failure is proven, and it takes the clock to about 59.98 s,
    // below the one-minute mark.
    Frames(60);
    EXPECT_EQ(std::count(events.begin(), events.end(), "failed:Killed"), 0);
    // The warning appears once over the whole test, even though the clock was restarted above the
    // one-minute mark.
    EXPECT_EQ(std::count(events.begin(), events.end(), "1min"), 1);
}

}  // namespace
