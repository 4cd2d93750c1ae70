#pragma once

#include <map>
#include <memory>

#include "gameplay/enemies/MonsterSkin.h"
#include "gameplay/world/DefaultBlockConfig.h"
#include "gameplay/world/TileType.h"
#include "gameplay/world/Water.h"
#include "kit/tiles/ITileHandler.h"

namespace App {

// The handlers that turn a level map's tiles into the level. Each consumes every tile it is
// given. They find the level's managers in the locator they are handed.

// The hero's start: the hero stands on the corner of its four cells.
class CharacterHandler final : public Orvane::ITileHandler {
public:
    void Handle(Orvane::IServiceLocator& serviceLocator, const Orvane::GridInfo& info, const Orvane::TileList& data,
                Orvane::TileList& consumed) override;
};

// Companion cells of things larger than one cell: nothing to build.
class EmptyHandler final : public Orvane::ITileHandler {
public:
    void Handle(Orvane::IServiceLocator& serviceLocator, const Orvane::GridInfo& info, const Orvane::TileList& data,
                Orvane::TileList& consumed) override;
};

// A block through the map manager: the first tile is its skin, a second its auxiliary skin.
// Three or more block tiles in one cell build nothing.
class BlockHandler final : public Orvane::ITileHandler {
public:
    BlockHandler(int z, DefaultBlockConfig config) : _z(z), _config(config) {}

    void Handle(Orvane::IServiceLocator& serviceLocator, const Orvane::GridInfo& info, const Orvane::TileList& data,
                Orvane::TileList& consumed) override;

private:
    int _z;
    DefaultBlockConfig _config;
};

// An enemy placed on the map: a spawn effect at once, the enemy when it has shown (1.5 s).
// These enemies do not go through the spawn queue.
class MonsterHandler final : public Orvane::ITileHandler {
public:
    MonsterHandler();

    void Handle(Orvane::IServiceLocator& serviceLocator, const Orvane::GridInfo& info, const Orvane::TileList& data,
                Orvane::TileList& consumed) override;

private:
    std::map<TileType, MonsterSkin> _tileToSkin;
};

class WaterHandler final : public Orvane::ITileHandler {
public:
    WaterHandler();

    void Handle(Orvane::IServiceLocator& serviceLocator, const Orvane::GridInfo& info, const Orvane::TileList& data,
                Orvane::TileList& consumed) override;

private:
    std::map<TileType, Water::WaterSkin> _config;
};

// The base on its 4 x 4 cells; the cells are marked as taken by it.
class HouseHandler final : public Orvane::ITileHandler {
public:
    void Handle(Orvane::IServiceLocator& serviceLocator, const Orvane::GridInfo& info, const Orvane::TileList& data,
                Orvane::TileList& consumed) override;
};

}  // namespace App
