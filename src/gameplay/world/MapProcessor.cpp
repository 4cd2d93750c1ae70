/*
 * Runs a level build as a chain of processors over one shared tile manager, where tiles taken by
 * one step are gone for the next. The art step makes fresh layer entities each time, but keeps its
 * handler table and a record of what the last full pass wrote and took. Two small wrappers make
 * that record while the table runs: one sits in front of the layer handlers, the other in front of
 * the tile manager. When the tile manager reports the same state again, the record is played back
 * instead.
 */
#include "gameplay/world/MapProcessor.h"

#include <cstdint>
#include <utility>

#include "core/services/ServiceLocatorExtensions.h"
#include "gameplay/world/HandleBuilder.h"
#include "gameplay/world/MapTilemaps.h"
#include "gameplay/world/PhysicsConfig.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/IEntityManager.h"
#include "kit/grid/IMatrix.h"
#include "kit/grid/MatrixExtensions.h"
#include "kit/tiles/ITileManager.h"
#include "kit/tiles/SingleTileHandler.h"
#include "kit/tiles/SingleTileProcessor.h"
#include "kit/tiles/TileManager.h"
#include "kit/tiles/TilePostValidator.h"
#include "kit/tiles/TilePreValidator.h"
#include "kit/tiles/TilemapHandler.h"
#include "platform/tilemap/TilemapLayer.h"

namespace App {

// An art handler of the table: hands the cell to its layer's handler, then notes the word that
// handler left there.
class TilemapProcessor::LayerRecorder final : public Orvane::ITileHandler {
public:
    LayerRecorder(TilemapProcessor& owner, std::shared_ptr<Orvane::TilemapHandler> layer, bool foreground)
        : _owner(owner), _layer(std::move(layer)), _foreground(foreground) {}

    void Handle(Orvane::IServiceLocator& serviceLocator, const Orvane::GridInfo& info, const Orvane::TileList& data,
                Orvane::TileList& consumed) override {
        // The layer handler goes first because the word is read back from the layer afterwards.
        // With several tiles in the cell, the record holds the word that was left at the end.
        _layer->Handle(serviceLocator, info, data, consumed);
        if (data.empty()) {
            return;
        }
        // In range: the handler refused the cell otherwise.
        const int x = static_cast<int>(std::int64_t{info.X} + _owner._offsetX);
        // Records use layer coordinates, so playback needs no offset: cell (3, 5) with an offset
        // of (2, 1) is noted as (5, 6). The sum is made in 64 bits so that it cannot overflow
        // before the cast.
        const int y = static_cast<int>(std::int64_t{info.Y} + _owner._offsetY);
        const engine::TilemapLayer& layer = *_owner._layers[_foreground ? 1 : 0];
        _owner._artWrites.push_back({_foreground, x, y, layer.GetWord(x, y)});
    }

private:
    TilemapProcessor& _owner;
    std::shared_ptr<Orvane::TilemapHandler> _layer;
    bool _foreground;
};

// The tiles as the art pass sees them: every call handed on, and each tile it takes noted.
class TilemapProcessor::TakeRecorder final : public Orvane::ITileManager {
public:
    TakeRecorder(TilemapProcessor& owner, Orvane::ITileManager& tiles) : _owner(owner), _tiles(tiles) {}

    [[nodiscard]] int Width() const override { return _tiles.Width(); }
    [[nodiscard]] int Height() const override { return _tiles.Height(); }
    [[nodiscard]] float GridSize() const override { return _tiles.GridSize(); }
    [[nodiscard]] const Orvane::TileList& GetTileData(int x, int y) const override { return _tiles.GetTileData(x, y); }
    // The tile is noted by its pointer, which playback hands back to the tile manager. That is why
    // a record is only used while the tile manager's state is unchanged.
    void ClearTileData(int x, int y, const Orvane::ITileData* data) override {
        _tiles.ClearTileData(x, y, data);
        _owner._artTaken.push_back({x, y, data});
    }

private:
    TilemapProcessor& _owner;
    Orvane::ITileManager& _tiles;
};

// Either plays back the last pass or runs the table and records a new one. Both ways leave the
// same words on the layers and the same tiles taken, so the later steps cannot tell them apart.
void TilemapProcessor::RunArt(Orvane::IServiceLocator& serviceLocator, Orvane::ITileManager& tileManager) {
    const auto* tiles = dynamic_cast<const Orvane::TileManager*>(&tileManager);
    // A tile manager of another type gives 0, which never matches, so its tiles are walked in full
    // at every build.
    const std::uint64_t state = tiles != nullptr ? tiles->State() : 0;
    if (state != 0 && state == _artState) {
        for (const ArtWrite& write : _artWrites) {
            _layers[write.foreground ? 1 : 0]->SetWord(write.x, write.y, write.word);
        }
        // Playback must take the tiles as well as write the words, or the entity pass and the
        // final check would still find the art tiles in their cells.
        for (const ArtTake& take : _artTaken) {
            tileManager.ClearTileData(take.x, take.y, take.tile);
        }
        return;
    }
    // Zero while recording: if the pass throws, the half-filled lists are not played back and the
    // next build starts over. The value stored at the end is the one read before the walk, so it
    // describes the tiles the pass started from.
    _artState = 0;
    _artWrites.clear();
    _artTaken.clear();
    TakeRecorder recorder(*this, tileManager);
    Orvane::TileProcessorExtensions::Process(*_art, serviceLocator, recorder);
    _artState = state;
}

void TilemapProcessor::Process(Orvane::IServiceLocator& serviceLocator, Orvane::ITileManager& tileManager,
                               const Orvane::TileArea&) {
    namespace Ext = Orvane::ServiceLocatorExtensions;
    auto entityManager = Ext::Resolve<Orvane::IEntityManager>(serviceLocator);
    auto& background = Orvane::EntityManagerExtensions::CreateEntity<BackgroundTilemap>(*entityManager);
    auto& foreground = Orvane::EntityManagerExtensions::CreateEntity<ForegroundTilemap>(*entityManager);
    // Pooled layers come back with the last build's art on them.
    background.TileMap().ClearAll();
    foreground.TileMap().ClearAll();
    // Set before RunArt, since both playback and the layer recorders reach the layers through this
    // array. The pointers are replaced at every build, because each build creates its own
    // entities.
    _layers[0] = &background.TileMap();
    _layers[1] = &foreground.TileMap();

    // The table is built once. Its recorders keep a reference to this processor, so the processor
    // must stay at the same address for as long as the table is used.
    if (_art == nullptr) {
        _background = std::make_shared<Orvane::TilemapHandler>(background.TileMap(), _offsetX, _offsetY);
        _foreground = std::make_shared<Orvane::TilemapHandler>(foreground.TileMap(), _offsetX, _offsetY);
        _art = std::make_shared<Orvane::SingleTileProcessor>(std::make_shared<Orvane::SingleTileHandler>(
            HandleBuilder()
                .AddBackgroundHandlers(std::make_shared<LayerRecorder>(*this, _background, false))
                .AddForegroundHandlers(std::make_shared<LayerRecorder>(*this, _foreground, true))
                .Build()));
    } else {
        // The kept handlers still point at the previous build's layers, so they are turned to the
        // new ones before any tile is handled.
        _background->SetLayer(background.TileMap());
        _foreground->SetLayer(foreground.TileMap());
    }
    RunArt(serviceLocator, tileManager);
    background.TileMap().Refresh();

    // One ground entry for each cell, whatever tiles it holds: a map of 26 by 26 gets 676 entries.
    auto matrix = Ext::Resolve<Orvane::IMatrix>(serviceLocator);
    for (int i = 0; i < tileManager.Width(); ++i) {
        for (int j = 0; j < tileManager.Height(); ++j) {
            Orvane::MatrixExtensions::AddBlock(*matrix, i, j, PhysicsConfig::GroundMask, PhysicsConfig::GroundCost);
        }
    }
}

MapProcessor::MapProcessor(const ILevelConfig&) {
    const auto handlers = HandleBuilder()
                              .AddCommonHandlers()
                              .AddSoftBlockHandlers()
                              .AddHardBlockHandlers()
                              .AddMonsterHandlers()
                              .AddWaterHandlers()
                              .AddHouseHandlers()
                              .Build();
    // The order matters. The first validator sees the tiles before any are taken, the art pass
    // removes its own before the entity table runs, and the last validator sees what is left.
    _processors.push_back(std::make_shared<Orvane::TilePreValidator>());
    _processors.push_back(std::make_shared<TilemapProcessor>(0, 0));
    _processors.push_back(
        std::make_shared<Orvane::SingleTileProcessor>(std::make_shared<Orvane::SingleTileHandler>(handlers)));
    _processors.push_back(std::make_shared<Orvane::TilePostValidator>());
}

void MapProcessor::Process(Orvane::IServiceLocator& serviceLocator, Orvane::ITileManager& tileManager,
                           const Orvane::TileArea&) {
    for (const auto& processor : _processors) {
        Orvane::TileProcessorExtensions::Process(*processor, serviceLocator, tileManager);
    }
}

}  // namespace App
