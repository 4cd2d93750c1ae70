#pragma once

#include <memory>
#include <vector>

#include "core/common/Cell.h"
#include "core/observers/ObserverHandle.h"
#include "core/services/InjectTable.h"
#include "gameplay/world/DefaultBlockConfig.h"
#include "gameplay/world/TileType.h"
#include "kit/entity/Entity.h"
#include "platform/render/Sprite.h"

namespace engine {
class Body;
class BoxCollider;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Orvane {
class IEntityManager;
class IRandomManager;
}  // namespace Orvane

namespace App {

class ICharacterManager;
class IConfigManager;
class IMapManager;
class TriggerEntity;

// A solid map block: soft and hard blocks of the tile map and the base's wall. While it stands it
// holds wall entries in the path matrix and its cells in the map manager's records; contact rules
// break it when its config says it is destroyable. Its anchor cell is the lower left of its
// footprint and is recovered from its local position (nearest integers, halves to even).
//
// The creator places it, then sets Skin, AuxSkin and Config, in that order, before it begins.
// The object needs a Body and a BoxCollider of its own and a TriggerEntity.
class Block : public Orvane::Entity {
    ORVANE_ENTITY(Block, Orvane::Entity)

public:
    struct MapTileSprite {
        TileType type = TileType::Blank;
        engine::Sprite sprite;
    };

    Block();
    ~Block() override;

    // Template values. The layers and renderers are children of this object and live with it.
    void SetConfigsMap(std::vector<MapTileSprite> configsMap) {
        _configsMap = std::make_shared<const std::vector<MapTileSprite>>(std::move(configsMap));
    }
    // The same table shared by every block of a template, instead of a copy each.
    void SetConfigsMap(std::shared_ptr<const std::vector<MapTileSprite>> configsMap) {
        _configsMap = std::move(configsMap);
    }
    void SetAnchorLayer(engine::Transform* layer) { _anchorLayer = layer; }
    void SetRenderLayer(engine::Transform* layer) { _renderLayer = layer; }
    void SetRenderer(engine::SpriteRenderer* renderer) { _renderer = renderer; }
    void SetAuxRenderer(engine::SpriteRenderer* renderer) { _auxRenderer = renderer; }
    void SetTriggerEntity(TriggerEntity* triggerEntity) { _triggerEntity = triggerEntity; }

    [[nodiscard]] TileType Skin() const { return _skin; }
    // Stores the tile type and refreshes both sprites.
    void SetSkin(TileType skin);
    [[nodiscard]] TileType AuxSkin() const { return _auxSkin; }
    void SetAuxSkin(TileType skin);
    void UpdateDisplay();

    [[nodiscard]] const IBlockConfig& Config() const { return _config; }
    // Copies the config's values (the caller's object may be a temporary) and lays the block
    // out: the body simulates only when the block is not passable; collider, anchor and render
    // layers are sized and placed for the footprint.
    void SetConfig(const IBlockConfig& config);

    [[nodiscard]] bool IsDestroyable() const { return _config.IsDestroyable(); }
    [[nodiscard]] bool CanDropBooster() const { return _config.CanDropBooster(); }
    // The main renderer's sprite, or nullptr.
    [[nodiscard]] const engine::Sprite* Sprite() const;
    // Ids of the matrix entries the block holds; empty while it is off the map.
    [[nodiscard]] const std::vector<int>& MatrixIds() const { return _matrixIds; }
    void SetMatrixIds(std::vector<int> ids) { _matrixIds = std::move(ids); }

    // The anchor cell: nearest integers of the local position, halves to even.
    [[nodiscard]] Orvane::Cell AnchorCell() const;

    static void DeclareInjections(Orvane::InjectTable<Block>& table);

protected:
    void Awake() override;

private:
    void OnBegin();
    void OnEnd();
    void UpdateSkin();
    void UpdateAuxSkin();
    void ApplySprite(engine::SpriteRenderer* renderer, TileType type);
    void AddMatrix();
    void ClearTile();
    void ClearMatrix();
    void DropBooster();

    std::shared_ptr<const std::vector<MapTileSprite>> _configsMap;  // null until set
    engine::Transform* _anchorLayer = nullptr;
    engine::Transform* _renderLayer = nullptr;
    engine::SpriteRenderer* _renderer = nullptr;
    engine::SpriteRenderer* _auxRenderer = nullptr;
    TriggerEntity* _triggerEntity = nullptr;
    std::shared_ptr<ICharacterManager> _characterManager;
    std::shared_ptr<IConfigManager> _configManager;
    std::shared_ptr<IMapManager> _mapManager;
    std::shared_ptr<Orvane::IEntityManager> _entityManager;
    std::shared_ptr<Orvane::IRandomManager> _randomManager;
    engine::Body* _body = nullptr;
    engine::BoxCollider* _collider = nullptr;
    TileType _skin = TileType::Blank;
    TileType _auxSkin = TileType::Blank;
    DefaultBlockConfig _config;
    std::vector<int> _matrixIds;
    Orvane::ObserverHandlePtr _observer;
};

}  // namespace App
