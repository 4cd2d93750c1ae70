/*
 * Turns the tiles of one cell into level content: each handler gets the cell and its matching
 * tiles, looks up the managers it needs in the locator, and creates entities or map entries. Tiles
 * are reported as consumed even when nothing is built from them, so an odd tile does not come up
 * again as unhandled. Positions follow from cell centres lying on whole numbers, so adding a half
 * reaches a corner shared by four cells.
 */
#include "gameplay/world/MapTileHandlers.h"

#include "core/services/ServiceLocatorExtensions.h"
#include "gameplay/enemies/IMonsterManager.h"
#include "gameplay/enemies/Monster.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/view/SpawnEffect.h"
#include "gameplay/world/House.h"
#include "gameplay/world/IMapManager.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/IEntityManager.h"
#include "kit/tiles/GridInfo.h"
#include "kit/tiles/ITileData.h"
#include "platform/scene/Transform.h"

namespace App {
namespace {

namespace Ext = Orvane::ServiceLocatorExtensions;

// Appends to the list, so tiles already reported there by others are kept.
void ConsumeAll(const Orvane::TileList& data, Orvane::TileList& consumed) {
    consumed.insert(consumed.end(), data.begin(), data.end());
}

}  // namespace

void CharacterHandler::Handle(Orvane::IServiceLocator& serviceLocator, const Orvane::GridInfo& info,
                              const Orvane::TileList& data, Orvane::TileList& consumed) {
    // No entity is created here, only the position is handed over. A start tile at cell (4, 7)
    // gives (4.5, 7.5), the corner shared by cells 4 to 5 and 7 to 8.
    Ext::Resolve<ICharacterManager>(serviceLocator)
        ->SetPosition({static_cast<float>(info.X) + 0.5f, static_cast<float>(info.Y) + 0.5f});
    ConsumeAll(data, consumed);
}

void EmptyHandler::Handle(Orvane::IServiceLocator&, const Orvane::GridInfo&, const Orvane::TileList& data,
                          Orvane::TileList& consumed) {
    ConsumeAll(data, consumed);
}

void BlockHandler::Handle(Orvane::IServiceLocator& serviceLocator, const Orvane::GridInfo& info,
                          const Orvane::TileList& data, Orvane::TileList& consumed) {
    // Order decides the roles: tiles 60 and 80 in that order give a block of kind 60 with 80 as
    // auxiliary, while a lone tile gets Blank as its second.
    if (data.size() == 1 || data.size() == 2) {
        const auto first = static_cast<TileType>(data[0]->TileId());
        const auto second = data.size() == 2 ? static_cast<TileType>(data[1]->TileId()) : TileType::Blank;
        Ext::Resolve<IMapManager>(serviceLocator)->AddBlock(info.X, info.Y, _z, first, second, _config);
    }
    ConsumeAll(data, consumed);
}

MonsterHandler::MonsterHandler()
    : _tileToSkin{{TileType::Tank_Red, MonsterSkin::Red},
                  {TileType::Tank_Grey, MonsterSkin::Grey},
                  {TileType::Tank_Pink, MonsterSkin::Pink},
                  {TileType::Tank_Orange, MonsterSkin::Orange},
                  {TileType::Tank_Wine, MonsterSkin::WineRed}} {}

void MonsterHandler::Handle(Orvane::IServiceLocator& serviceLocator, const Orvane::GridInfo& info,
                            const Orvane::TileList& data, Orvane::TileList& consumed) {
    // Done before the early returns, so a tile with no skin in the table is still consumed
    // although no enemy appears.
    ConsumeAll(data, consumed);
    if (data.empty()) return;
    // Only the first tile counts; further tank tiles in the same cell are consumed without an
    // enemy of their own.
    auto it = _tileToSkin.find(static_cast<TileType>(data[0]->TileId()));
    if (it == _tileToSkin.end()) return;
    const MonsterSkin skin = it->second;
    const engine::Vector2 spawn{static_cast<float>(info.X) + 0.5f, static_cast<float>(info.Y) + 0.5f};
    auto entityManager = Ext::Resolve<Orvane::IEntityManager>(serviceLocator);
    auto monsterManager = Ext::Resolve<IMonsterManager>(serviceLocator);
    auto& effect = Orvane::EntityManagerExtensions::CreateEntity<SpawnEffect>(*entityManager, [&](SpawnEffect& made) {
        made.GetTransform().SetPosition({spawn.x, spawn.y, 0.0f});
    });
    // The managers outlive the effect's timer: both belong to the level, which ends it first.
    Orvane::IEntityManager* manager = entityManager.get();
    IMonsterManager* monsters = monsterManager.get();
    // Skin and position are captured by value because this call has long returned when the timer
    // fires. The enemy's config is also created only then, not during the build.
    effect.Show(1.5f, [manager, monsters, skin, spawn] {
        Orvane::EntityManagerExtensions::CreateEntity<Monster>(*manager, [&](Monster& made) {
            made.SetConfig(monsters->CreateConfig(skin));
            made.Model().SetPosition(spawn);
        });
    });
}

WaterHandler::WaterHandler() : _config{{TileType::Water_365, Water::WaterSkin::Skin365}} {}

void WaterHandler::Handle(Orvane::IServiceLocator& serviceLocator, const Orvane::GridInfo& info,
                          const Orvane::TileList& data, Orvane::TileList& consumed) {
    ConsumeAll(data, consumed);
    if (data.empty()) return;
    // A missing entry does not stop the build here, unlike in MonsterHandler: the water is still
    // created and recorded, just without a skin being set.
    auto it = _config.find(static_cast<TileType>(data[0]->TileId()));
    const auto x = static_cast<float>(info.X);
    const auto y = static_cast<float>(info.Y);
    auto entityManager = Ext::Resolve<Orvane::IEntityManager>(serviceLocator);
    Water& water = Orvane::EntityManagerExtensions::CreateEntity<Water>(*entityManager, [&](Water& made) {
        // Depth grows with the row by a hundredth per cell, so row 10 lies at 0.1 and entities in
        // different rows get different depths.
        made.GetTransform().SetPosition({x, y, y * 0.01f});
        if (it != _config.end()) made.SetSkin(it->second);
    });
    // Recorded on the map, so the enemies' movement test and targets keep off the water.
    Ext::Resolve<IMapManager>(serviceLocator)
        ->SetTile(info.X, info.Y, static_cast<TileType>(data[0]->TileId()), &water);
}

void HouseHandler::Handle(Orvane::IServiceLocator& serviceLocator, const Orvane::GridInfo& info,
                          const Orvane::TileList& data, Orvane::TileList& consumed) {
    ConsumeAll(data, consumed);
    // The tile marks the lowest cell of the square, and the centre is one and a half cells further
    // on. From cell (11, 0) the base stands at (12.5, 1.5), covering 11 to 14 by 0 to 3.
    const float x = static_cast<float>(info.X) + 1.5f;
    const float y = static_cast<float>(info.Y) + 1.5f;
    auto entityManager = Ext::Resolve<Orvane::IEntityManager>(serviceLocator);
    Orvane::EntityManagerExtensions::CreateEntity<House>(*entityManager, [&](House& made) {
        made.GetTransform().SetPosition({x, y, y * 0.01f});
    });
    auto mapManager = Ext::Resolve<IMapManager>(serviceLocator);
    for (int i = info.X; i < info.X + 4; ++i) {
        for (int j = info.Y; j < info.Y + 4; ++j) {
            // The cells carry only the tile kind. The entity is null, so a reader of these tiles
            // cannot get to the base through them.
            mapManager->SetTile(i, j, TileType::House_183, nullptr);
        }
    }
}

}  // namespace App
