/*
 * Puts a block on the map when it begins and takes it off when it ends. Awake finds the components
 * and registers both handlers; beginning resolves the managers and enters the footprint in the
 * path matrix, and ending clears the tiles, may drop a booster and gives the matrix entries back.
 * The footprint is worked out afresh each time from the config and the local position, so both
 * must be in place before the block begins and stay unchanged until it ends.
 */
#include "gameplay/world/Block.h"

#include <cmath>

#include "core/random/IRandomManager.h"
#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/boosters/RandomBoosterManager.h"
#include "gameplay/config/IConfigManager.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/world/IMapManager.h"
#include "gameplay/world/PhysicsConfig.h"
#include "gameplay/world/TriggerEntity.h"
#include "kit/entity/IEntityManager.h"
#include "platform/core/Console.h"
#include "platform/core/Format.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace App {

Block::Block() = default;
Block::~Block() = default;

void Block::DeclareInjections(Orvane::InjectTable<Block>& table) {
    table.Field(&Block::_characterManager, "entity")
        .Field(&Block::_configManager, "entity")
        .Field(&Block::_mapManager, "entity")
        .Field(&Block::_entityManager, "entity")
        .Field(&Block::_randomManager, "entity");
}

void Block::Awake() {
    _body = GetGameObject().GetComponent<engine::Body>();
    _collider = GetGameObject().GetComponent<engine::BoxCollider>();
    if (_triggerEntity == nullptr) {
        _triggerEntity = GetGameObject().GetComponent<TriggerEntity>();
    }
    if (_triggerEntity != nullptr) {
        _triggerEntity->SetOwner(this);
    }
    _matrixIds.clear();
    UpdateSkin();
    UpdateAuxSkin();
    _observer = AddObserver(Orvane::EntityObserver{[this] { OnBegin(); }, [this] { OnEnd(); }});
}

void Block::SetSkin(TileType skin) {
    _skin = skin;
    UpdateSkin();
    UpdateAuxSkin();
}

void Block::SetAuxSkin(TileType skin) {
    _auxSkin = skin;
    UpdateSkin();
    UpdateAuxSkin();
}

void Block::UpdateDisplay() {
    UpdateSkin();
    UpdateAuxSkin();
}

void Block::UpdateSkin() { ApplySprite(_renderer, _skin); }

void Block::UpdateAuxSkin() { ApplySprite(_auxRenderer, _auxSkin); }

// Uses the first entry for the type. A missing renderer is passed over silently, while a missing
// table or entry logs an error and leaves the old sprite showing.
void Block::ApplySprite(engine::SpriteRenderer* renderer, TileType type) {
    if (_configsMap != nullptr) {
        for (const MapTileSprite& entry : *_configsMap) {
            if (entry.type == type) {
                if (renderer != nullptr) {
                    renderer->SetSprite(entry.sprite);
                }
                return;
            }
        }
    }
    engine::Console::Error(engine::Format("Missing block for tile {0}", ToString(type)));
}

void Block::SetConfig(const IBlockConfig& config) {
    _config.SetIsDestroyable(config.IsDestroyable());
    _config.SetIsPassable(config.IsPassable());
    _config.SetCanDropBooster(config.CanDropBooster());
    _config.SetCanDropExit(config.CanDropExit());
    _config.SetWidth(config.Width());
    _config.SetHeight(config.Height());

    const auto width = static_cast<float>(_config.Width());
    const auto height = static_cast<float>(_config.Height());
    // Body and collider are looked up in Awake, so a config set earlier stores its values and
    // places the layers but leaves these two untouched.
    if (_body != nullptr) {
        _body->SetSimulated(!_config.IsPassable());
    }
    if (_collider != nullptr) {
        // Each change rebuilds the fixture; a pooled block back on the map mostly has its shape.
        const engine::Vector2 size{width, height};
        // The object's origin is the centre of the anchor cell, so the footprint's centre moves
        // right and up as it grows: a width of 1 gives 0, a width of 2 gives 0.5.
        const engine::Vector2 offset{width * 0.5f - 0.5f, height * 0.5f - 0.5f};
        if (_collider->Size() != size) _collider->SetSize(size);
        if (_collider->Offset() != offset) _collider->SetOffset(offset);
    }
    if (_anchorLayer != nullptr) {
        const engine::Vector3 local = _anchorLayer->LocalPosition();
        _anchorLayer->SetLocalPosition({width * 0.5f - 0.5f, height * 0.5f - 0.5f, local.z});
    }
    if (_renderLayer != nullptr) {
        const engine::Vector3 local = _renderLayer->LocalPosition();
        // A 2 by 1 block puts this layer at (-1, -0.5); z stays as it was.
        _renderLayer->SetLocalPosition({-width * 0.5f, -height * 0.5f, local.z});
    }
}

const engine::Sprite* Block::Sprite() const { return _renderer == nullptr ? nullptr : _renderer->GetSprite(); }

Orvane::Cell Block::AnchorCell() const {
    const engine::Vector3 local = GetTransform().LocalPosition();
    // Rounding rather than truncating keeps a position such as 2.9999 in cell 3. In the default
    // rounding mode 2.5 gives 2 and 3.5 gives 4.
    return {static_cast<std::int32_t>(std::nearbyint(local.x)), static_cast<std::int32_t>(std::nearbyint(local.y))};
}

void Block::OnBegin() {
    // Must come before AddMatrix, which adds nothing without a map manager.
    ServiceLocator().ResolveInjection<Block>(*this, "entity");
    AddMatrix();
}

void Block::OnEnd() {
    if (_anchorLayer != nullptr) {
        _anchorLayer->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (_renderer != nullptr) {
        _renderer->SetColor(engine::Color::White());
    }
    // The tiles are cleared before the drop, so the clearing cannot wipe what a booster block
    // records in the same cell.
    ClearTile();
    if (CanDropBooster()) {
        DropBooster();
    }
    ClearMatrix();
}

void Block::AddMatrix() {
    if (_mapManager == nullptr) {
        return;
    }
    const Orvane::Cell anchor = AnchorCell();
    // A 2 by 2 block anchored at (4, 6) adds entries for (4, 6), (4, 7), (5, 6) and (5, 7). Their
    // ids are kept because removal goes by id, not by cell.
    for (int i = 0; i < _config.Width(); ++i) {
        for (int j = 0; j < _config.Height(); ++j) {
            _matrixIds.push_back(_mapManager->AddMatrixBlock(anchor.x + i, anchor.y + j, PhysicsConfig::BlockMask,
                                                             PhysicsConfig::WallCost));
        }
    }
}

void Block::ClearTile() {
    if (_mapManager == nullptr) {
        return;
    }
    const Orvane::Cell anchor = AnchorCell();
    for (int i = 0; i < _config.Width(); ++i) {
        for (int j = 0; j < _config.Height(); ++j) {
            _mapManager->SetTile(anchor.x + i, anchor.y + j, std::nullopt, nullptr);
        }
    }
}

void Block::ClearMatrix() {
    // Emptied first, so a failing removal cannot leave ids for the object's next use.
    std::vector<int> ids = std::move(_matrixIds);
    _matrixIds.clear();
    if (_mapManager == nullptr) {
        return;
    }
    for (int id : ids) {
        _mapManager->RemoveMatrixBlock(id);
    }
}

void Block::DropBooster() {
    // The number is drawn before the managers are checked, so a block that can drop uses up one
    // draw per ending either way. The test is strict: a rate of 0.25 drops on a draw of 0.2 but
    // not on 0.25.
    const auto r = static_cast<float>(RandomBoosterHelper::BlockDropRandom().NextDouble());
    if (_configManager == nullptr || !(_configManager->BoosterDropRate() > r)) {
        return;
    }
    if (_characterManager == nullptr || _mapManager == nullptr) {
        return;
    }
    // Winning the draw does not guarantee a booster, since the generator may return none. A larger
    // block still drops a single one, at its anchor cell.
    if (std::optional<BoosterType> type = _characterManager->BoosterManager().GenerateBooster()) {
        const Orvane::Cell anchor = AnchorCell();
        _mapManager->AddBoosterBlock(anchor.x, anchor.y, *type);
    }
}

}  // namespace App
