/*
 * Builds a complete level in the constructor and clears the process-wide engine state in the
 * destructor, so a test declares a world, creates entities through its manager and calls Step.
 * Data flows from the template definition to a factory, from there into the pool behind the entity
 * manager, and the locator then publishes manager, map and scheduler. Fire adds bullets whose
 * callbacks count into the world's two counters. Scene, clock and physics settings are static, so
 * two worlds alive at once would reset each other's state.
 */
#pragma once

// A small level world for the entity-based gameplay tests: a level locator with the entity
// manager, a 26 x 26 map and the level scheduler, the manager's level activities, and
// templates for bullets and explosion effects.

#include <memory>
#include <optional>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "core/schedule/ScheduleManager.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "gameplay/templates/LevelTemplates.h"
#include "gameplay/view/BulletExplosionEffect.h"
#include "gameplay/view/ParticleComponent.h"
#include "gameplay/view/TankExplosionEffect.h"
#include "gameplay/world/Bullet.h"
#include "gameplay/world/IBulletConfig.h"
#include "gameplay/world/IMapManager.h"
#include "gameplay/world/TriggerEntity.h"
#include "kit/entity/Activities.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/EntityFactory.h"
#include "kit/entity/EntityManager.h"
#include "kit/entity/UpdateComponent.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Time.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace App::LevelWorldTesting {

// Only the size matters to bullets.
class FakeMapManager final : public IMapManager, public Orvane::ObserverManager<MapObserver> {
public:
    int Width() const override { return _width; }
    void SetWidth(int value) override { _width = value; }
    int Height() const override { return _height; }
    void SetHeight(int value) override { _height = value; }
    // Tiles and blocks handed to this map are dropped, so GetTile and GetBlock report an empty
    // cell even right after SetTile or AddBlock.
    void SetTile(int, int, std::optional<TileType>, Orvane::Entity*) override {}
    std::optional<MapTile> GetTile(int, int) const override { return std::nullopt; }
    Orvane::Entity* AddBlock(int, int, int, TileType, TileType, const IBlockConfig&) override { return nullptr; }
    Orvane::Entity* AddBoosterBlock(int, int, BoosterType) override { return nullptr; }
    Block* GetBlock(Orvane::Cell) const override { return nullptr; }
    void Clear() override {}
    // Each call returns the same id, which does no harm here because RemoveMatrixBlock ignores its
    // argument.
    int AddMatrixBlock(int, int, int, float) override { return 0; }
    void RemoveMatrixBlock(int) override {}
    bool CanGoto(engine::Vector2) const override { return true; }

private:
    int _width = 26;
    int _height = 26;
};

// Skin, speed and damage are fixed at construction, so bullets sharing one config cannot change
// each other's values.
class FakeBulletConfig final : public IBulletConfig {
public:
    FakeBulletConfig(BulletSkin skin, float speed, int damage) : _skin(skin), _speed(speed), _damage(damage) {}
    BulletSkin Skin() const override { return _skin; }
    float Speed() const override { return _speed; }
    float Amount() const override { return 1.0f; }
    int Damage() const override { return _damage; }

private:
    BulletSkin _skin;
    float _speed;
    int _damage;
};

// Serves as both the manager's step and the engine frame length, which keeps entity time and
// particle time equal.
inline constexpr float kStep = 1.0f / 60.0f;
// Three steps of kStep, so a test that runs ten steps (about 0.17 s) comfortably outlasts an
// explosion.
inline constexpr float kParticleSeconds = 0.05f;

class LevelWorld {
public:
    // rules: the contact rules every dispatcher of the world's templates carries. The templates
    // are the game's, without art, enemies or hero skeleton; explosions play kParticleSeconds.
    explicit LevelWorld(std::vector<TriggerEntity::Rule> rules = {}) {
        // The resets come before anything is created, so nothing an earlier test left behind
        // reaches this world, and the physics settings below are applied on top of defaults.
        engine::SceneManager::ResetForTests();
        engine::FrameClock::Reset();
        engine::Physics2D::ResetSettings();
        // In Script mode bodies advance when code asks for a simulation, which ties movement to
        // Step. Zero gravity leaves a bullet on the line it was fired along.
        engine::Physics2D::SetSimulationMode(engine::SimulationMode2D::Script);
        engine::Physics2D::SetGravity({0.0f, 0.0f});
        LevelTemplateDef def;
        def.rules = std::move(rules);
        def.effectSeconds = kParticleSeconds;
        // The pool manager below is built on this factory, so registration has to come first.
        factory = LevelTemplates::Register(def);
        schedule = std::make_shared<Orvane::ScheduleManager>();
        map = std::make_shared<FakeMapManager>();
        // The manager receives the locator while it is still empty; the services are provided
        // right after, before any entity exists.
        manager =
            std::make_shared<Orvane::EntityManager>(locator, std::make_shared<Orvane::PoolManager>(factory), kStep,
                                                    0.001f, std::vector<const Orvane::Internal::ClassInfo*>{});
        Orvane::ServiceLocatorExtensions::Provide(locator, Orvane::ServiceInstance(manager));
        Orvane::ServiceLocatorExtensions::Provide(locator, Orvane::ServiceInstance(map));
        Orvane::ServiceLocatorExtensions::Provide(locator, Orvane::ServiceInstance(schedule));
        // Scheduler, entity updates, physics: the same sequence WorldFixture uses after its input
        // activity.
        manager->AddActivity(std::make_shared<Orvane::ScheduleActivity>(schedule));
        manager->AddActivity(std::make_shared<Orvane::UpdateActivity>(*manager));
        manager->AddActivity(std::make_shared<Orvane::Physics2DActivity>());
    }
    // The body runs before the members are destroyed, so the scene is reset while manager, factory
    // and locator still exist.
    ~LevelWorld() {
        engine::SceneManager::ResetForTests();
        engine::Physics2D::ResetSettings();
    }
    // Bullets made by Fire hold callbacks that capture this, so a copied or moved world would
    // leave them counting into the wrong object.
    LevelWorld(const LevelWorld&) = delete;
    LevelWorld& operator=(const LevelWorld&) = delete;

    // T has to offer the bullet setters used here. The initialiser captures the arguments by
    // reference, so it must run before Fire returns, while the two counting callbacks stay on the
    // bullet and need the world to outlive it.
    template <class T>
    T& Fire(engine::Vector2 at, engine::Vector2 direction, float speed = 6.0f) {
        auto config = std::make_shared<FakeBulletConfig>(IBulletConfig::BulletSkin::AllyYellow, speed, 1);
        return Orvane::EntityManagerExtensions::CreateEntity<T>(*manager, [&](T& bullet) {
            bullet.GetTransform().SetPosition({at.x, at.y, 0.3f});
            bullet.SetConfig(config);
            bullet.SetDirection(direction);
            bullet.SetOnBulletAddedCallback([this] { ++added; });
            bullet.SetOnBulletRemovedCallback([this] { ++removed; });
        });
    }

    // One fixed step of the level, inside an engine frame so particle systems run too.
    void Step(int count = 1) {
        // Entities go first and the engine frame second, so an effect started by the update
        // already gets this frame's time. Step(10) moves both by 10/60 s; a count of zero or less
        // does nothing.
        for (int i = 0; i < count; ++i) {
            manager->ProcessUpdate(kStep);
            engine::FrameLoop::RunFrame(kStep);
        }
    }

    // Declared first and therefore destroyed last, after the manager that was built with it.
    Orvane::ServiceLocator locator;
    std::shared_ptr<Orvane::EntityFactory> factory;
    std::shared_ptr<Orvane::ScheduleManager> schedule;
    std::shared_ptr<FakeMapManager> map;
    std::shared_ptr<Orvane::EntityManager> manager;
    // Totals over all bullets made by Fire in this world; nothing resets them between shots.
    int added = 0;
    int removed = 0;
};

}  // namespace App::LevelWorldTesting
