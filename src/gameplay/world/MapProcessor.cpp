#include "gameplay/world/MapProcessor.h"

#include "core/services/ServiceLocatorExtensions.h"
#include "gameplay/world/HandleBuilder.h"
#include "gameplay/world/MapTilemaps.h"
#include "gameplay/world/PhysicsConfig.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/IEntityManager.h"
#include "kit/grid/IMatrix.h"
#include "kit/grid/MatrixExtensions.h"
#include "kit/tiles/ITileManager.h"
#include "kit/tiles/SingleTileProcessor.h"
#include "kit/tiles/TilePostValidator.h"
#include "kit/tiles/TilePreValidator.h"
#include "kit/tiles/TilemapHandler.h"
#include "platform/tilemap/TilemapLayer.h"

namespace App {

void TilemapProcessor::Process(Orvane::IServiceLocator& serviceLocator, Orvane::ITileManager& tileManager,
                               const Orvane::TileArea&) {
    namespace Ext = Orvane::ServiceLocatorExtensions;
    auto entityManager = Ext::Resolve<Orvane::IEntityManager>(serviceLocator);
    auto& background = Orvane::EntityManagerExtensions::CreateEntity<BackgroundTilemap>(*entityManager);
    auto& foreground = Orvane::EntityManagerExtensions::CreateEntity<ForegroundTilemap>(*entityManager);
    // Pooled layers come back with the last build's art on them.
    background.TileMap().ClearAll();
    foreground.TileMap().ClearAll();

    if (_art == nullptr) {
        _background = std::make_shared<Orvane::TilemapHandler>(background.TileMap(), _offsetX, _offsetY);
        _foreground = std::make_shared<Orvane::TilemapHandler>(foreground.TileMap(), _offsetX, _offsetY);
        _art = std::make_shared<Orvane::SingleTileProcessor>(std::make_shared<Orvane::SingleTileHandler>(
            HandleBuilder().AddBackgroundHandlers(_background).AddForegroundHandlers(_foreground).Build()));
    } else {
        _background->SetLayer(background.TileMap());
        _foreground->SetLayer(foreground.TileMap());
    }
    Orvane::TileProcessorExtensions::Process(*_art, serviceLocator, tileManager);
    background.TileMap().Refresh();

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
