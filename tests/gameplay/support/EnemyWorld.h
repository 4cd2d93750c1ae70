/*
 * Builds a level world in which enemy tanks can be created and stepped without a real hero or
 * enemy config files. EnemyWorld seeds the random source, registers enemy templates over an inline
 * skeleton, adds the entity types to the factory and provides a fake hero manager through the
 * locator. Spawn then wraps its arguments in a config of the tank's own, and Step or Run moves
 * level time on. Tests steer the enemies through the public fields of hero and through the
 * strategy they pass in.
 */
#pragma once

// The enemy side of a small level world: a hero manager stand-in, the game's enemy templates
// over a test skeleton of short clips (one kind optionally the water lily), and helpers to
// create tanks with a given strategy.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/enemies/HealthMonsterRenderer.h"
#include "gameplay/enemies/IMonsterConfig.h"
#include "gameplay/enemies/Monster.h"
#include "gameplay/enemies/MonsterDie.h"
#include "gameplay/enemies/MonsterRenderer.h"
#include "gameplay/enemies/MonsterRendererSkin.h"
#include "gameplay/enemies/MonsterRendererSkinWaterLily.h"
#include "gameplay/enemies/MonsterWeapon.h"
#include "gameplay/enemies/strategies/IBehaviorStrategy.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/support/LevelWorld.h"
#include "gameplay/templates/EnemyTemplates.h"
#include "gameplay/view/SpawnEffect.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/Random.h"
#include "platform/render/TextLabel.h"

namespace App::EnemyWorldTesting {

using LevelWorldTesting::kStep;

// The hero manager as the enemy side reads it. Character() answers a non-null token that is
// never dereferenced while HasHero is set.
class FakeCharacterManager final : public ICharacterManager {
public:
    // Far from the field's cells, so a hero that no test has placed is not close to a tank by
    // accident.
    engine::Vector2 position{-100.0f, -100.0f};
    bool invincible = false;
    // The interface offers no setter for this one and Stun() does nothing here, so a test writes
    // the field directly.
    bool stunning = false;
    bool hasHero = true;

    // The return type is a reference, so there is no null to answer with; throwing makes a test
    // that gets here fail with a clear message.
    IBoosterManager& BoosterManager() override { throw std::logic_error("no booster manager in this world"); }
    CharacterSkin Skin() const override { return CharacterSkin::Zoro; }
    void SetSkin(CharacterSkin) override {}
    App::BombSkin BombSkin() const override { return {}; }
    void SetBombSkin(App::BombSkin) override {}
    bool IsShieldActive() const override { return false; }
    void SetIsShieldActive(bool) override {}
    bool IsInvincible() const override { return invincible; }
    void SetIsInvincible(bool value) override { invincible = value; }
    bool IsGhosting() const override { return false; }
    void SetIsGhosting(bool) override {}
    bool IsStunning() const override { return stunning; }
    bool IsMoving() const override { return false; }
    void SetIsMoving(bool) override {}
    engine::Vector2 Position() const override { return position; }
    void SetPosition(engine::Vector2 value) override { position = value; }
    engine::Vector2 Direction() const override { return {}; }
    void SetDirection(engine::Vector2) override {}
    // The token is this object's own address, so it is stable and fit for null checks only:
    // calling a member through it would be undefined behaviour. Clearing hasHero makes the answer
    // null, as if there were no hero on the level.
    BaseCharacter* Character() const override {
        return hasHero ? reinterpret_cast<BaseCharacter*>(const_cast<FakeCharacterManager*>(this)) : nullptr;
    }
    void Push() override {}
    void Pop() override {}
    int GetStats(CharacterStats) const override { return 0; }
    bool EnableShield(float) override { return false; }
    bool EnableInvincible(float) override { return false; }
    bool Stun() override { return false; }
    bool Jump() override { return false; }
    bool Fire() override { return false; }
    void ShowDialog(float, const std::vector<CharacterDialog>&) override {}
};

// The getters read the fields at the time of the call, so a field changed later shows up for
// whoever asks again. The defaults describe a Grey tank with one health, no strategy and no bullet
// config.
class FakeMonsterConfig final : public IMonsterConfig {
public:
    MonsterSkin skin = MonsterSkin::Grey;
    int health = 1;
    int damage = 1;
    float speed = 1.0f;
    std::shared_ptr<IBehaviorStrategy> strategy;
    std::shared_ptr<const IBulletConfig> bullet;

    MonsterSkin Skin() const override { return skin; }
    int Health() const override { return health; }
    int Damage() const override { return damage; }
    float Speed() const override { return speed; }
    std::shared_ptr<IBehaviorStrategy> BehaviorStrategy() const override { return strategy; }
    std::shared_ptr<const IBulletConfig> BulletConfig() const override { return bullet; }
};

// A strategy that runs a callback each step.
class ScriptedStrategy final : public IBehaviorStrategy {
public:
    explicit ScriptedStrategy(std::function<void(IMonster&, float)> step = {}) : _step(std::move(step)) {}
    // The clone gets a copy of the callback and a step count of its own, starting at 0. A test
    // that wants to see what a cloned strategy did should have the callback capture outside state
    // by reference, since the original's count does not move with the clone's.
    std::shared_ptr<IBehaviorStrategy> CloneWith(Orvane::IServiceLocator&) const override {
        return std::make_shared<ScriptedStrategy>(_step);
    }
    void Process(IMonster& monster, float delta) override {
        // Counted before the callback and also when there is none, so the first step makes it 1
        // either way.
        ++steps;
        if (_step) {
            _step(monster, delta);
        }
    }
    int steps = 0;

private:
    std::function<void(IMonster&, float)> _step;
};

// Clips of one second or less, so tests see them end within a few dozen steps.
inline constexpr const char* kSkeleton = R"({
  "setup": "setup",
  "skins": [{"name": "default"}, {"name": "Grey"}, {"name": "Orange"}, {"name": "Pink"}, {"name": "Red"},
            {"name": "WineRed"}],
  "clips": [
    {"name": "Move Side", "duration": 0.2, "frames": ["ms"]},
    {"name": "Move Up", "duration": 0.2, "frames": ["mu"]},
    {"name": "Move Down", "duration": 0.2, "frames": ["md"]},
    {"name": "Attack Side", "duration": 0.1, "frames": ["as"]},
    {"name": "Attack Up", "duration": 0.1, "frames": ["au"]},
    {"name": "Attack Down", "duration": 0.1, "frames": ["ad"]},
    {"name": "Die Side", "duration": 0.3, "frames": ["ds"]},
    {"name": "Die Up", "duration": 0.3, "frames": ["du"]},
    {"name": "Die Down", "duration": 0.3, "frames": ["dd"]},
    {"name": "Spawn", "duration": 0.5, "frames": ["sp"]},
    {"name": "Close to Open", "duration": 0.5, "frames": ["co"]},
    {"name": "Open Idle", "duration": 1.0, "frames": ["oi"]},
    {"name": "Open to Close", "duration": 0.5, "frames": ["oc"]},
    {"name": "Close Idle", "duration": 1.0, "frames": ["ci"]}
  ]})";

class EnemyWorld {
public:
    // lily: the kind whose look is the water lily, if any.
    explicit EnemyWorld(std::optional<MonsterSkin> lily = std::nullopt) {
        // A fixed seed restarts the shared random sequence for each world, so a test's outcome
        // does not hang on which tests ran before it.
        engine::Random::Seed(1234);
        EnemyTemplateDef def;
        def.skeleton = engine::SkeletonData::Parse(kSkeleton, ".", "enemy test skeleton");
        def.waterLily = lily;
        // Registered in the constructor, so the templates are in place before a test can call
        // Spawn.
        EnemyTemplates::Register(def);
        // The effects are entities of their own, so the factory has to know them as well as the
        // tank.
        world.factory->Add<Monster>().Add<SpawnEffect>().Add<MonsterDie>();
        // The fake stays reachable as hero, so a position or flag written by a test is what the
        // enemies read on their next look.
        Orvane::ServiceLocatorExtensions::Provide(world.locator, Orvane::ServiceInstance(hero));
    }

    // A tank of kind skin at p whose strategy is a fresh clone of strategy (may be null).
    Monster& Spawn(engine::Vector2 p, std::shared_ptr<IBehaviorStrategy> strategy = nullptr,
                   MonsterSkin skin = MonsterSkin::Grey, int health = 1,
                   std::shared_ptr<const IBulletConfig> bullet = nullptr) {
        // A new config for each tank, so tanks of different kinds or health do not affect one
        // another. Damage and speed are not parameters and stay at 1.
        auto config = std::make_shared<FakeMonsterConfig>();
        config->skin = skin;
        config->health = health;
        config->strategy = std::move(strategy);
        config->bullet = std::move(bullet);
        // The setup lambda captures config and p by reference, so it has to run before Spawn
        // returns. The result is a plain reference and does not keep the tank alive.
        return Orvane::EntityManagerExtensions::CreateEntity<Monster>(*world.manager, [&](Monster& monster) {
            monster.SetConfig(config);
            monster.Model().SetPosition(p);
        });
    }

    // Run below turns seconds into this count by rounding to the nearest step: a quotient of 9.99
    // becomes 10.49 and is cut to 10, where a bare cast would give 9 and stop one step short.
    void Step(int count = 1) { world.Step(count); }
    // Steps for about seconds of level time.
    void Run(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

    // Members are initialised before the constructor body runs, so world and hero are ready for it
    // although they are declared last.
    LevelWorldTesting::LevelWorld world;
    std::shared_ptr<FakeCharacterManager> hero = std::make_shared<FakeCharacterManager>();
};

}  // namespace App::EnemyWorldTesting
