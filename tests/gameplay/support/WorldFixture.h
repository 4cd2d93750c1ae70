#pragma once

// A small level world for the hero-side gameplay tests: the level locator with the entity
// manager (input, schedule, update and physics stages), a recording map manager, the level
// scheduler and random service, the hero and state managers, 2D physics stepped by script with
// zero gravity, and templates for the hero, blocks, the base, pickups, water, enemies, bullets
// and explosions, every dispatcher carrying the game's contact rules.

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "core/schedule/ScheduleManager.h"
#include "core/services/ServiceLocator.h"
#include "gameplay/boosters/BoosterBlock.h"
#include "gameplay/config/IConfigManager.h"
#include "gameplay/enemies/Monster.h"
#include "gameplay/hero/Character.h"
#include "gameplay/hero/DefaultCharacterManager.h"
#include "gameplay/level/DefaultStateManager.h"
#include "gameplay/world/Block.h"
#include "gameplay/world/Bullet.h"
#include "gameplay/world/House.h"
#include "gameplay/world/IMapManager.h"
#include "gameplay/world/ScriptableBulletConfig.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/EntityFactory.h"
#include "kit/entity/EntityManager.h"
#include "platform/scene/Transform.h"

namespace Orvane {
class IRandomManager;
}

namespace App::Testing {

// Tuning with settable limits and drop chance; everything else as the shipped asset has it.
class FakeConfigManager final : public IConfigManager {
public:
    float MinTimeStep() const override { return 0.001f; }
    float MaxTimeStep() const override { return 1.0f / 60.0f; }
    float BaseMovementSpeed() const override { return 4.0f; }
    float MonsterMovementSpeed() const override { return 2.5f; }
    float BombExplosionTimeOut() const override { return 2.5f; }
    const OrderedMap<BoosterType, int>& BaseBoosters() const override { return baseBoosters; }
    const OrderedMap<BoosterType, int>& InitialNormalModeBoosters() const override { return empty; }
    const OrderedMap<BoosterType, int>& InitialBossModeBoosters() const override { return empty; }
    float BoosterDropRate() const override { return boosterDropRate; }
    float EggDropRate() const override { return 0.0f; }
    float BonusMovementSpeed() const override { return 0.5f; }
    const OrderedMap<BoosterType, float>& BoosterDropRates() const override { return dropRates; }
    const OrderedMap<BoosterType, float>& BoosterDropRatesPvP() const override { return dropRates; }
    const OrderedMap<BoosterType, int>& BoosterLimits() const override { return limits; }
    float ShieldDuration() const override { return 5.0f; }
    const std::vector<int>& UpgradeAttackGains() const override { return gains; }
    const std::vector<int>& UpgradeHpGains() const override { return gains; }
    const std::vector<float>& UpgradeMoveSpeedGains() const override { return speedGains; }

    OrderedMap<BoosterType, int> baseBoosters{{BoosterType::Heart, 3}, {BoosterType::Damage, 1}};
    OrderedMap<BoosterType, int> empty;
    OrderedMap<BoosterType, float> dropRates;
    OrderedMap<BoosterType, int> limits;
    float boosterDropRate = 0.0f;
    std::vector<int> gains{0};
    std::vector<float> speedGains{0.0f};
};

// Records tiles, blocks and matrix entries by cell; creates blocks and pickups through the
// level's entity manager the way the map manager does. Every move is allowed.
class RecordingMapManager final : public IMapManager, public Orvane::ObserverManager<MapObserver> {
public:
    struct MatrixEntry {
        int x, y, mask;
        float cost;
    };

    int Width() const override { return _width; }
    void SetWidth(int value) override { _width = value; }
    int Height() const override { return _height; }
    void SetHeight(int value) override { _height = value; }
    void SetTile(int x, int y, std::optional<TileType> type, Orvane::Entity* entity) override;
    std::optional<MapTile> GetTile(int x, int y) const override;
    Orvane::Entity* AddBlock(int x, int y, int zOrder, TileType type, TileType auxType,
                             const IBlockConfig& config) override;
    Orvane::Entity* AddBoosterBlock(int x, int y, BoosterType type) override;
    Block* GetBlock(Orvane::Cell cell) const override;
    void Clear() override { tiles.clear(); }
    int AddMatrixBlock(int x, int y, int mask, float cost) override;
    void RemoveMatrixBlock(int id) override { matrix.erase(id); }
    bool CanGoto(engine::Vector2) const override { return true; }

    // The live entries at a cell.
    [[nodiscard]] int MatrixEntriesAt(int x, int y) const;

    std::shared_ptr<Orvane::IEntityManager> entityManager;
    std::map<std::pair<int, int>, MapTile> tiles;
    std::map<std::pair<int, int>, Block*> blocks;
    std::map<int, MatrixEntry> matrix;

private:
    int _width = 26;
    int _height = 26;
    int _nextId = 0;
};

inline constexpr float kStep = 1.0f / 60.0f;

class WorldFixture {
public:
    WorldFixture();
    ~WorldFixture();
    WorldFixture(const WorldFixture&) = delete;
    WorldFixture& operator=(const WorldFixture&) = delete;

    // One fixed step, inside an engine frame so tweens and particles run too.
    void Step(int count = 1);
    // Steps for about seconds of game time.
    void Run(float seconds);

    // Pushes a hero at position (a tank's centre, between cells) with hearts on its stack.
    Character& SpawnHero(engine::Vector2 position = {8.5f, 0.5f}, int hearts = 3);
    Block& AddBlock(int x, int y, bool destroyable, int width = 1, int height = 1,
                    TileType type = TileType::SoftBlock_60);
    House& AddHouse(engine::Vector2 position = {12.5f, 1.5f});
    Monster& AddMonster(engine::Vector2 position, int health);
    template <class T>
    T& Fire(engine::Vector2 at, engine::Vector2 direction, int damage = 1, float speed = 6.0f);

    [[nodiscard]] int Hearts() const;

    Orvane::ServiceLocator locator;
    std::shared_ptr<Orvane::EntityFactory> factory;
    std::shared_ptr<FakeConfigManager> config;
    std::shared_ptr<Orvane::ScheduleManager> schedule;
    std::shared_ptr<RecordingMapManager> map;
    std::shared_ptr<Orvane::IRandomManager> random;
    std::shared_ptr<Orvane::EntityManager> manager;
    std::shared_ptr<DefaultCharacterManager> characters;
    std::shared_ptr<DefaultStateManager> state;
    std::shared_ptr<ScriptableBulletConfig> heroBullet;

    // What the state manager raised, in order: "completed" or "failed:<reason>".
    std::vector<std::string> stateEvents;

private:
    Orvane::ObserverHandlePtr _stateObserver;
};

template <class T>
T& WorldFixture::Fire(engine::Vector2 at, engine::Vector2 direction, int damage, float speed) {
    auto bullet = std::make_shared<ScriptableBulletConfig>();
    bullet->SetSkin(IBulletConfig::BulletSkin::FoeGrey);
    bullet->SetSpeed(speed);
    bullet->SetAmount(1.0f);
    bullet->SetDamage(damage);
    return Orvane::EntityManagerExtensions::CreateEntity<T>(*manager, [&](T& made) {
        made.GetTransform().SetPosition({at.x, at.y, 0.3f});
        made.SetConfig(bullet);
        made.SetDirection(direction);
    });
}

}  // namespace App::Testing
