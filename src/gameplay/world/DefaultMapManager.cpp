/*
 * Keeps three views of the level's cells in step: an ordered map of tiles, a hash map of covering
 * blocks and a flat array of flags that answers whether a cell is empty without a map search.
 * Adding a block or pickup creates the entity first and then records its cells through SetTile,
 * the one place that writes single cells to all three. The movement test reads the flags, then
 * compares the wanted position with the hero, spawn effects and enemy tanks. Path-cost entries are
 * separate: they go straight to the matrix, and observers are told after each change.
 */
#include "gameplay/world/DefaultMapManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/services/ServiceLocatorExtensions.h"
#include "gameplay/boosters/BoosterBlock.h"
#include "gameplay/config/AppConfig.h"
#include "gameplay/enemies/IMonster.h"
#include "gameplay/enemies/Monster.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/view/SpawnEffect.h"
#include "gameplay/world/Block.h"
#include "gameplay/world/Utils.h"
#include "kit/entity/IEntityManager.h"
#include "kit/grid/IMatrix.h"
#include "kit/grid/MatrixExtensions.h"

namespace App {

DefaultMapManager::DefaultMapManager(Orvane::IServiceLocator& serviceLocator) : _serviceLocator(serviceLocator) {}

DefaultMapManager::~DefaultMapManager() = default;

// The cached pointers are mutable so that const queries such as CanGoto can trigger the first
// lookup.
Orvane::IEntityManager& DefaultMapManager::EntityManager() const {
    if (_entityManager == nullptr) {
        _entityManager = Orvane::ServiceLocatorExtensions::Resolve<Orvane::IEntityManager>(_serviceLocator);
    }
    return *_entityManager;
}

ICharacterManager& DefaultMapManager::CharacterManager() const {
    if (_characterManager == nullptr) {
        _characterManager = Orvane::ServiceLocatorExtensions::Resolve<ICharacterManager>(_serviceLocator);
    }
    return *_characterManager;
}

Orvane::IMatrix& DefaultMapManager::Matrix() const {
    if (_matrix == nullptr) {
        _matrix = Orvane::ServiceLocatorExtensions::Resolve<Orvane::IMatrix>(_serviceLocator);
    }
    return *_matrix;
}

// Depth follows the row, with z as a small offset within it: y = 5 and z = 1 give 0.06, the same
// depth as y = 6 and z = 0.
void DefaultMapManager::Place(engine::Transform& transform, int x, int y, int z) {
    transform.SetLocalPosition({static_cast<float>(x), static_cast<float>(y), static_cast<float>(y + z) * 0.01f});
}

void DefaultMapManager::SetTile(int x, int y, std::optional<TileType> type, Orvane::Entity* entity) {
    const Orvane::Cell cell{x, y};
    if (type) {
        _tiles[cell] = MapTile{*type, entity};
    } else {
        _tiles.erase(cell);
        // Dropping the block entry together with the tile frees the cell for a later Block;
        // otherwise the emplace below would refuse it.
        _blocks.erase(cell);
    }
    MarkOccupied(x, y, type.has_value());
    // Only a Block gets an entry here; a pickup or a null entity leaves _blocks as it is, so
    // GetBlock does not report pickups.
    if (auto* block = dynamic_cast<Block*>(entity)) {
        if (!_blocks.emplace(cell, block).second) {
            throw std::invalid_argument("An item with the same key has already been added. Key: (" + std::to_string(x) +
                                        ", " + std::to_string(y) + ")");
        }
    }
}

// The flags have no slot for negative coordinates, so those cells are looked up in the map itself.
// Other cells are stored row by row: with a flag width of 10, cell (3, 2) is index 23. A cell
// beyond the flags was never set and counts as empty.
bool DefaultMapManager::HasTile(int x, int y) const {
    if (x < 0 || y < 0) {
        return _tiles.find(Orvane::Cell{x, y}) != _tiles.end();
    }
    // Every tile at 0 or more lies inside the flags.
    return x < _occupiedWidth && y < _occupiedHeight &&
           _occupied[static_cast<std::size_t>(y) * static_cast<std::size_t>(_occupiedWidth) +
                     static_cast<std::size_t>(x)] != 0;
}

void DefaultMapManager::MarkOccupied(int x, int y, bool occupied) {
    if (x < 0 || y < 0) {
        return;
    }
    if (x >= _occupiedWidth || y >= _occupiedHeight) {
        // Clearing a cell outside the flags needs no growth, since it already reads as empty.
        if (!occupied) {
            return;
        }
        // Growing at once to at least the map size avoids a new allocation for each farther tile
        // while the level is filled. Neither dimension ever shrinks.
        const int width = std::max({x + 1, _occupiedWidth, _width});
        const int height = std::max({y + 1, _occupiedHeight, _height});
        std::vector<std::uint8_t> grown(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        // Rows are copied one at a time because the index of a cell depends on the width: when it
        // goes from 4 to 6, cell (1, 2) moves from index 9 to 13.
        for (int row = 0; row < _occupiedHeight; ++row) {
            std::copy_n(_occupied.begin() + static_cast<std::ptrdiff_t>(row) * _occupiedWidth, _occupiedWidth,
                        grown.begin() + static_cast<std::ptrdiff_t>(row) * width);
        }
        _occupied = std::move(grown);
        _occupiedWidth = width;
        _occupiedHeight = height;
    }
    _occupied[static_cast<std::size_t>(y) * static_cast<std::size_t>(_occupiedWidth) + static_cast<std::size_t>(x)] =
        occupied ? 1 : 0;
}

std::optional<MapTile> DefaultMapManager::GetTile(int x, int y) const {
    // The flag rejects empty cells cheaply; only an occupied cell pays for the map search that
    // fetches its kind and entity.
    if (!HasTile(x, y)) {
        return std::nullopt;
    }
    auto found = _tiles.find(Orvane::Cell{x, y});
    if (found == _tiles.end()) {
        return std::nullopt;
    }
    return found->second;
}

Orvane::Entity* DefaultMapManager::AddBlock(int x, int y, int zOrder, TileType type, TileType auxType,
                                            const IBlockConfig& config) {
    Block& block = CreateEntity<Block>(x, y, zOrder, [&](Block& created) {
        created.SetSkin(type);
        created.SetAuxSkin(auxType);
        created.SetConfig(config);
    });
    // The given cell is the lowest corner, and every covered cell points to the same Block. A 2 by
    // 3 config at (4, 5) fills x 4 to 5 and y 5 to 7; a width or height of 0 would register no
    // cell.
    for (int i = 0; i < config.Width(); ++i) {
        for (int j = 0; j < config.Height(); ++j) {
            SetTile(x + i, y + j, type, &block);
        }
    }
    return &block;
}

Orvane::Entity* DefaultMapManager::AddBoosterBlock(int x, int y, BoosterType type) {
    BoosterBlock& pickup =
        CreateEntity<BoosterBlock>(x, y, 1, [type](BoosterBlock& created) { created.SetType(type); });
    SetTile(x, y, TileType::Booster, &pickup);
    return &pickup;
}

Block* DefaultMapManager::GetBlock(Orvane::Cell cell) const {
    auto found = _blocks.find(cell);
    return found == _blocks.end() ? nullptr : found->second;
}

void DefaultMapManager::Clear() {
    _tiles.clear();
    // The flags must be reset along with the tiles, or HasTile would still report the old ones.
    // The array keeps its size for the next fill.
    std::fill(_occupied.begin(), _occupied.end(), std::uint8_t{0});
}

int DefaultMapManager::AddMatrixBlock(int x, int y, int mask, float cost) {
    const int id = Orvane::MatrixExtensions::AddBlock(Matrix(), x, y, mask, cost);
    // Observers run before the id is returned, so during the event the caller does not hold it
    // yet.
    DispatchEvent([](const MapObserver& observer) {
        if (observer.OnMatrixChanged) {
            observer.OnMatrixChanged();
        }
    });
    return id;
}

void DefaultMapManager::RemoveMatrixBlock(int id) {
    Matrix().RemoveBlock(id);
    DispatchEvent([](const MapObserver& observer) {
        if (observer.OnMatrixChanged) {
            observer.OnMatrixChanged();
        }
    });
}

bool DefaultMapManager::CanGoto(engine::Vector2 p) const { return CanGotoExcept(p, nullptr); }

bool DefaultMapManager::CanGoto(engine::Vector2 p, const IMonster& mover) const { return CanGotoExcept(p, &mover); }

bool DefaultMapManager::CanGotoExcept(engine::Vector2 p, const IMonster* mover) const {
    constexpr float s = AppConfig::TankCellSize;
    const float width = static_cast<float>(_width);
    const float height = static_cast<float>(_height);
    // Cell centres lie on whole numbers, so the map spans -0.5 to width - 0.5. The centre must
    // stay a full s inside each edge, not just half the footprint.
    if (p.x < s - 0.5f || p.x > width - s - 0.5f || p.y < s - 0.5f || p.y > height - s - 0.5f) {
        return false;
    }
    // Rounding outwards includes cells the footprint only partly covers. If s were 2, a tank at x
    // = 5 would test columns 4 to 6. Any kind of tile blocks, a Booster included.
    const int fromX = static_cast<int>(std::floor(p.x - s / 2.0f));
    const int toX = static_cast<int>(std::ceil(p.x + s / 2.0f));
    const int fromY = static_cast<int>(std::floor(p.y - s / 2.0f));
    const int toY = static_cast<int>(std::ceil(p.y + s / 2.0f));
    for (int i = fromX; i <= toX; ++i) {
        for (int j = fromY; j <= toY; ++j) {
            if (HasTile(i, j)) {
                return false;
            }
        }
    }
    // A tank that already overlaps another (the hero drove onto it, or both came in on one
    // spot) could otherwise never move again: any move of it, or of the other, still collides.
    // So a move that takes a tank away from one it overlaps is let through.
    const std::optional<engine::Vector2> from =
        mover != nullptr ? std::optional<engine::Vector2>(mover->Position()) : std::nullopt;
    // Without a mover any overlap blocks. With one, the move must strictly increase the distance:
    // from 1 to 1.5 compares 2.25 with 1 and passes, while an unchanged or smaller distance is
    // refused. Squared lengths order the same way and spare the root.
    auto blocks = [p, from](engine::Vector2 other) {
        if (!Utils::IsCollide(p, other)) return false;
        return !from || (p - other).SqrMagnitude() <= (*from - other).SqrMagnitude();
    };
    if (blocks(CharacterManager().Position())) {
        return false;
    }
    // Both lists are fetched together, so testing one pointer covers both.
    if (_monsters == nullptr) {
        Orvane::IEntityManager& entities = EntityManager();
        _spawnEffects = &entities.FindEntities<SpawnEffect>();
        _monsters = &entities.FindEntities<Monster>();
    }
    for (const SpawnEffect* effect : *_spawnEffects) {
        const engine::Vector3 at = effect->GetTransform().Position();
        if (effect->IsAlive() && blocks({at.x, at.y})) {
            return false;
        }
    }
    // The distance first: nearly every tank is far away, and the tests are free of side effects.
    for (Monster* monster : *_monsters) {
        const engine::Vector3 at = monster->GetTransform().Position();
        // The mover is recognised by the address of its model. A null mover matches none, so every
        // living tank then counts.
        if (blocks({at.x, at.y}) && monster->IsAlive() && &monster->Model() != mover) {
            return false;
        }
    }
    return true;
}

}  // namespace App
