#pragma once

#include <optional>
#include <string_view>

#include "core/common/Cell.h"
#include "core/observers/ObserverManager.h"
#include "gameplay/contracts/BoosterType.h"
#include "gameplay/world/MapObserver.h"
#include "gameplay/world/TileType.h"
#include "platform/core/Vector.h"

namespace Orvane {
class Entity;
}

namespace App {

class Block;
class IBlockConfig;

// What the map manager holds at a cell: the tile kind and the entity standing for it (may be none).
struct MapTile {
    TileType Type = TileType::Blank;
    Orvane::Entity* Entity = nullptr;
};

// The map of a level: tiles and blocks by cell, and their entries in the path-cost matrix. A
// service of the level locator; also the registry of MapObserver records.
class IMapManager : public virtual Orvane::IObserverManager<MapObserver> {
public:
    using ServiceInterface = IMapManager;
    static constexpr std::string_view ServiceName = "App.IMapManager";

    ~IMapManager() override = default;

    // The map's size in cells.
    [[nodiscard]] virtual int Width() const = 0;
    virtual void SetWidth(int value) = 0;
    [[nodiscard]] virtual int Height() const = 0;
    virtual void SetHeight(int value) = 0;
    // Sets or (with no type) clears the tile at a cell; entity may be null.
    virtual void SetTile(int x, int y, std::optional<TileType> type, Orvane::Entity* entity) = 0;
    // The tile at a cell; nothing for an empty cell or one outside the map.
    [[nodiscard]] virtual std::optional<MapTile> GetTile(int x, int y) const = 0;
    // Creates a block entity covering the config's cells and answers it.
    virtual Orvane::Entity* AddBlock(int x, int y, int zOrder, TileType type, TileType auxType,
                                     const IBlockConfig& config) = 0;
    // Creates a pickup entity at a cell and answers it.
    virtual Orvane::Entity* AddBoosterBlock(int x, int y, BoosterType type) = 0;
    // The block covering cell, or nullptr.
    [[nodiscard]] virtual Block* GetBlock(Orvane::Cell cell) const = 0;
    virtual void Clear() = 0;
    // Adds an entry to the path-cost matrix and answers the matrix's id of it.
    virtual int AddMatrixBlock(int x, int y, int mask, float cost) = 0;
    virtual void RemoveMatrixBlock(int id) = 0;
    // The movement test of a tank standing at p.
    [[nodiscard]] virtual bool CanGoto(engine::Vector2 p) const = 0;
};

}  // namespace App
