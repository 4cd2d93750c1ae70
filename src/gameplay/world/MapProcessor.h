#pragma once

#include <memory>
#include <vector>

#include "kit/tiles/ITileProcessor.h"

namespace Orvane {
class SingleTileProcessor;
class TilemapHandler;
}  // namespace Orvane

namespace App {

class ILevelConfig;

// The art pass of a level build: creates the background and foreground tile-map entities,
// copies the art tiles onto their layers (consuming them) and gives every cell of the map its
// base walking cost in the level's matrix.
class TilemapProcessor final : public Orvane::ITileProcessor {
public:
    TilemapProcessor(int offsetX, int offsetY) : _offsetX(offsetX), _offsetY(offsetY) {}

    // Always covers the whole map; area is not used.
    void Process(Orvane::IServiceLocator& serviceLocator, Orvane::ITileManager& tileManager,
                 const Orvane::TileArea& area) override;

private:
    int _offsetX;
    int _offsetY;
    // The art table and its plans, made by the first build and pointed at each build's layers.
    std::shared_ptr<Orvane::TilemapHandler> _background;
    std::shared_ptr<Orvane::TilemapHandler> _foreground;
    std::shared_ptr<Orvane::SingleTileProcessor> _art;
};

// A whole level build from its tile map: duplicate check, art pass, entity pass (hero start,
// blocks, enemies, water, base), then a report of any tile no handler took. Faults in the map
// are logged and the build goes on. One processor may build its level again and again; it keeps
// its handler tables (and what they learnt of the map's cells) between builds.
class MapProcessor final : public Orvane::ITileProcessor {
public:
    explicit MapProcessor(const ILevelConfig& levelConfig);

    // Always covers the whole map; area is not used.
    void Process(Orvane::IServiceLocator& serviceLocator, Orvane::ITileManager& tileManager,
                 const Orvane::TileArea& area) override;

private:
    std::vector<std::shared_ptr<Orvane::ITileProcessor>> _processors;
};

}  // namespace App
