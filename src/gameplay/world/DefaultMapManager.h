#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/common/Cell.h"
#include "core/observers/ObserverManager.h"
#include "gameplay/enemies/IMonsterMoveTest.h"
#include "gameplay/world/IMapManager.h"

namespace engine {
class Transform;
}

namespace Orvane {
class IEntityManager;
class IMatrix;
class IServiceLocator;
}  // namespace Orvane

namespace App {

class ICharacterManager;
class Monster;
class SpawnEffect;

// The level's record of which cell holds what: the tile kind and occupying entity per cell, the
// block covering each cell, the path-cost matrix entries, and the movement test of tanks. The
// entity manager, the hero manager and the matrix are resolved from the level locator on first
// use (they must be registered by then) and kept for the manager's life.
class DefaultMapManager final : public IMapManager,
                                public IMonsterMoveTest,
                                public Orvane::ObserverManager<MapObserver> {
public:
    // Orders cells by x, then y.
    struct Comparer {
        bool operator()(const Orvane::Cell& a, const Orvane::Cell& b) const {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        }
    };

    // locator: the level locator; it must outlive the manager.
    explicit DefaultMapManager(Orvane::IServiceLocator& serviceLocator);
    ~DefaultMapManager() override;

    [[nodiscard]] int Width() const override { return _width; }
    void SetWidth(int value) override { _width = value; }
    [[nodiscard]] int Height() const override { return _height; }
    void SetHeight(int value) override { _height = value; }

    // With a type the cell's tile becomes (type, entity); without one the cell's tile and block
    // are removed. Then a Block entity becomes the cell's block: a cell that already holds a
    // block throws std::invalid_argument (callers test GetBlock first).
    void SetTile(int x, int y, std::optional<TileType> type, Orvane::Entity* entity) override;
    [[nodiscard]] std::optional<MapTile> GetTile(int x, int y) const override;
    // A block placed at (x, y, (y + zOrder) x 0.01) covering the config's cells.
    Orvane::Entity* AddBlock(int x, int y, int zOrder, TileType type, TileType auxType,
                             const IBlockConfig& config) override;
    // A pickup at (x, y) whose cell gets the tile Booster.
    Orvane::Entity* AddBoosterBlock(int x, int y, BoosterType type) override;
    [[nodiscard]] Block* GetBlock(Orvane::Cell cell) const override;
    // Empties the tiles; blocks clear their own cells when they end.
    void Clear() override;
    // Both raise OnMatrixChanged after the change.
    int AddMatrixBlock(int x, int y, int mask, float cost) override;
    void RemoveMatrixBlock(int id) override;

    // A tank centred at p: inside the map, no tile under its footprint, and clear of the hero,
    // the spawn effects and every enemy tank.
    [[nodiscard]] bool CanGoto(engine::Vector2 p) const override;
    // The same, where mover itself never counts as an obstacle.
    [[nodiscard]] bool CanGoto(engine::Vector2 p, const IMonster& mover) const override;

    // Creates a T at (x, y, (y + z) x 0.01), then runs initializer (may be empty).
    template <class T>
    T& CreateEntity(int x, int y, int z, std::function<void(T&)> initializer = {});

    [[nodiscard]] int PosToInt(int x, int y) const { return y + x * _width; }
    // The number of cells with a tile, for tests.
    [[nodiscard]] std::size_t TileCount() const { return _tiles.size(); }

private:
    [[nodiscard]] bool CanGotoExcept(engine::Vector2 p, const IMonster* mover) const;
    // Whether _tiles holds the cell, answered from _occupied for cells at 0 or more.
    [[nodiscard]] bool HasTile(int x, int y) const;
    void MarkOccupied(int x, int y, bool occupied);
    Orvane::IEntityManager& EntityManager() const;
    ICharacterManager& CharacterManager() const;
    Orvane::IMatrix& Matrix() const;
    static void Place(engine::Transform& transform, int x, int y, int z);

    Orvane::IServiceLocator& _serviceLocator;
    mutable std::shared_ptr<Orvane::IEntityManager> _entityManager;
    mutable std::shared_ptr<ICharacterManager> _characterManager;
    mutable std::shared_ptr<Orvane::IMatrix> _matrix;
    // The entity manager's live lists of the tanks and spawn effects that block a move, found once:
    // the movement test runs for every tank on every step.
    mutable const std::vector<Monster*>* _monsters = nullptr;
    mutable const std::vector<SpawnEffect*>* _spawnEffects = nullptr;
    std::unordered_map<Orvane::Cell, Block*> _blocks;
    std::map<Orvane::Cell, MapTile, Comparer> _tiles;
    // Beside _tiles, one flag per cell from (0, 0) up to the farthest tile set so far: the movement
    // tests ask about a dozen cells per tank and step, nearly all empty.
    std::vector<std::uint8_t> _occupied;
    int _occupiedWidth = 0;
    int _occupiedHeight = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace App

#include "kit/entity/EntityExtensions.h"
#include "platform/scene/Transform.h"

namespace App {

template <class T>
T& DefaultMapManager::CreateEntity(int x, int y, int z, std::function<void(T&)> initializer) {
    return Orvane::EntityManagerExtensions::CreateEntity<T>(EntityManager(), [&](T& entity) {
        Place(entity.GetTransform(), x, y, z);
        if (initializer) {
            initializer(entity);
        }
    });
}

}  // namespace App
