#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/tiles/ITileProcessor.h"

namespace engine {
class TilemapLayer;
}

namespace Orvane {
class ITileData;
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
    class LayerRecorder;
    class TakeRecorder;

    // A word the art pass left on a layer (layer coordinates) and a tile it took (map cell).
    struct ArtWrite {
        bool foreground;
        int x;
        int y;
        std::uint32_t word;
    };
    struct ArtTake {
        int x;
        int y;
        const Orvane::ITileData* tile;
    };

    // Copies the art tiles onto the layers, replaying the last pass when the tiles are as they
    // were then.
    void RunArt(Orvane::IServiceLocator& serviceLocator, Orvane::ITileManager& tileManager);

    int _offsetX;
    int _offsetY;
    // The art table and its plans, made by the first build and pointed at each build's layers.
    std::shared_ptr<Orvane::TilemapHandler> _background;
    std::shared_ptr<Orvane::TilemapHandler> _foreground;
    std::shared_ptr<Orvane::SingleTileProcessor> _art;
    engine::TilemapLayer* _layers[2] = {nullptr, nullptr};  // this build's background, foreground
    // A map's art is the same at every build from the same tiles, so a pass over a TileManager in
    // the state it had at the last pass (see TileManager::State) replays what that pass wrote and
    // took instead of walking every cell through the table. 0: nothing to replay.
    std::uint64_t _artState = 0;
    std::vector<ArtWrite> _artWrites;
    std::vector<ArtTake> _artTaken;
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
