/*
 * Runs a falling block through its life with the entity's begin and end events. On begin it shows
 * the shadow, hides the sprite, turns the collider off and puts a provisional cost entry in the
 * path matrix. Fall then animates the sprite down, and its completion swaps that entry for a wall,
 * enables the collider and kills the characters on the cell. The two matrix ids record which
 * entries the block currently owns, with -1 meaning none, so that ending at any stage removes
 * exactly those.
 */
#include "gameplay/world/FallBlock.h"

#include <cmath>

#include "core/random/IRandomManager.h"
#include "gameplay/hero/BaseCharacter.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/world/IMapManager.h"
#include "gameplay/world/PhysicsConfig.h"
#include "kit/entity/EntityRef.h"
#include "kit/entity/IEntityManager.h"
#include "platform/anim/Tweens.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace App {
namespace {

constexpr float kFallHeight = 12.0f;

// Rounds to the nearest cell centre: 4.4 gives 4 and 4.6 gives 5. In the default rounding mode an
// exact half goes to the even number, so 2.5 gives 2 and 3.5 gives 4.
Orvane::Cell CellOf(float x, float y) {
    return {static_cast<std::int32_t>(std::nearbyint(x)), static_cast<std::int32_t>(std::nearbyint(y))};
}

}  // namespace

FallBlock::FallBlock() = default;
FallBlock::~FallBlock() = default;

void FallBlock::DeclareInjections(Orvane::InjectTable<FallBlock>& table) {
    table.Field(&FallBlock::_characterManager, "entity")
        .Field(&FallBlock::_entityManager, "entity")
        .Field(&FallBlock::_mapManager, "entity")
        .Field(&FallBlock::_randomManager, "entity");
}

void FallBlock::SetRenderLayer(engine::SpriteRenderer* renderer) {
    _renderLayer = renderer;
    if (renderer != nullptr) {
        // Fall uses this height as its target, so the sprite must be at its resting place when it
        // is handed over.
        _restingY = renderer->GetTransform().LocalPosition().y;
    }
}

void FallBlock::Awake() {
    _collider = GetGameObject().GetComponent<engine::BoxCollider>();
    _observer = AddObserver(Orvane::EntityObserver{[this] { OnBegin(); }, [this] { OnEnd(); }});
}

void FallBlock::OnDestroy() { _tween.Kill(); }

Orvane::Cell FallBlock::LocalCell() const {
    const engine::Vector3 local = GetTransform().LocalPosition();
    return CellOf(local.x, local.y);
}

void FallBlock::SetSprite(const engine::Sprite& sprite) {
    if (_renderLayer != nullptr) {
        _renderLayer->SetSprite(sprite);
    }
}

void FallBlock::OnBegin() {
    // Must come first: the map manager used below is filled in by this call, under the same
    // "entity" name that DeclareInjections gives its fields.
    ServiceLocator().ResolveInjection<FallBlock>(*this, "entity");
    if (_shadowLayer != nullptr) {
        _shadowLayer->SetActive(true);
    }
    if (_collider != nullptr) {
        _collider->SetEnabled(false);
    }
    if (_renderLayer != nullptr) {
        _renderLayer->GetGameObject().SetActive(false);
    }
    _matrixId = -1;
    _possibleId = -1;
    if (_mapManager != nullptr) {
        const Orvane::Cell cell = LocalCell();
        _possibleId = _mapManager->AddMatrixBlock(cell.x, cell.y, PhysicsConfig::GroundMask,
                                                  PhysicsConfig::PossibleFallBlockCost);
    }
}

void FallBlock::Fall(float delay, float duration) {
    // A second call restarts the drop instead of leaving two tweens moving one sprite.
    _tween.Kill();
    // Without a sprite there is no tween, so the block never lands and keeps its provisional entry
    // until it ends.
    if (_renderLayer == nullptr) {
        return;
    }
    engine::Transform& sprite = _renderLayer->GetTransform();
    _renderLayer->GetGameObject().SetActive(true);
    engine::Vector3 local = sprite.LocalPosition();
    local.y = _restingY + kFallHeight;
    sprite.SetLocalPosition(local);
    Orvane::EntityRef<FallBlock> self(*this);
    _tween = engine::Tweens::MakeSequence();
    // Landing comes after both steps: a delay of 1 and a duration of 0.5 land the block 1.5
    // seconds after the call.
    _tween.AppendInterval(delay)
        .Append(engine::Tweens::LocalMoveY(sprite, _restingY, duration))
        .SetEase(engine::Ease::OutSine)
        .SetLink(GetGameObject())
        .OnComplete([self] {
            // The callback holds a reference that can come back empty, so a block that is gone by
            // then is not touched.
            if (FallBlock* block = self.Get()) {
                block->FallComplete();
            }
        });
}

void FallBlock::FallComplete() {
    const engine::Vector3 world = GetTransform().Position();
    const Orvane::Cell cell = CellOf(world.x, world.y);
    if (_mapManager != nullptr) {
        // The wall goes in before the provisional entry comes out, so an observer told of either
        // change never sees the cell without an entry from this block.
        _matrixId = _mapManager->AddMatrixBlock(cell.x, cell.y, PhysicsConfig::BlockMask, PhysicsConfig::WallCost);
        if (_possibleId >= 0) {
            _mapManager->RemoveMatrixBlock(_possibleId);
            _possibleId = -1;
        }
    }
    if (_collider != nullptr) {
        _collider->SetEnabled(true);
    }
    if (_shadowLayer != nullptr) {
        _shadowLayer->SetActive(false);
    }
    if (_entityManager == nullptr) {
        return;
    }
    const auto& characters = _entityManager->FindEntities<BaseCharacter>();
    // Killing a character may shorten this list during the loop. Walking backwards keeps the lower
    // indices valid, and the bounds test skips those that vanished: if a list of 3 drops to 1,
    // index 1 is passed over and index 0 is still visited.
    for (std::size_t i = characters.size(); i > 0; --i) {
        if (i - 1 >= characters.size()) {
            continue;
        }
        BaseCharacter* character = characters[i - 1];
        const engine::Vector3 at = character->GetTransform().Position();
        if (CellOf(at.x, at.y) == cell) {
            character->Kill();
        }
    }
}

void FallBlock::OnEnd() {
    // Stopping the tween first keeps a late landing from adding a wall after the entries are
    // removed.
    _tween.Kill();
    if (_mapManager == nullptr) {
        return;
    }
    if (_matrixId >= 0) {
        _mapManager->RemoveMatrixBlock(_matrixId);
        _matrixId = -1;
    }
    if (_possibleId >= 0) {
        _mapManager->RemoveMatrixBlock(_possibleId);
        _possibleId = -1;
    }
}

}  // namespace App
