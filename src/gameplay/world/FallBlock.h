#pragma once

#include <memory>

#include "core/common/Cell.h"
#include "core/observers/ObserverHandle.h"
#include "core/services/InjectTable.h"
#include "kit/entity/Entity.h"
#include "platform/anim/Tween.h"

namespace engine {
class BoxCollider;
class GameObject;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace Orvane {
class IEntityManager;
class IRandomManager;
}  // namespace Orvane

namespace App {

class ICharacterManager;
class IMapManager;

// A block that drops from above: its cell is marked dangerous while it falls; when it lands it
// becomes a wall and crushes any tank standing on its cell. Nothing in a level makes one yet.
class FallBlock : public Orvane::Entity {
    ORVANE_ENTITY(FallBlock, Orvane::Entity)

public:
    FallBlock();
    ~FallBlock() override;

    // Template values: the falling sprite (a child whose local height is its resting place) and
    // the shadow shown on the target cell.
    void SetRenderLayer(engine::SpriteRenderer* renderer);
    void SetShadowLayer(engine::GameObject* shadow) { _shadowLayer = shadow; }

    // Drops the sprite from 12 units above after delay seconds, over duration seconds.
    void Fall(float delay, float duration);
    void SetSprite(const engine::Sprite& sprite);
    // The wall entry once it has landed, else -1.
    [[nodiscard]] int MatrixId() const { return _matrixId; }
    void SetMatrixId(int id) { _matrixId = id; }

    static void DeclareInjections(Orvane::InjectTable<FallBlock>& table);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBegin();
    void OnEnd();
    void FallComplete();
    [[nodiscard]] Orvane::Cell LocalCell() const;

    engine::SpriteRenderer* _renderLayer = nullptr;
    engine::GameObject* _shadowLayer = nullptr;
    std::shared_ptr<ICharacterManager> _characterManager;
    std::shared_ptr<Orvane::IEntityManager> _entityManager;
    std::shared_ptr<IMapManager> _mapManager;
    std::shared_ptr<Orvane::IRandomManager> _randomManager;
    engine::Sequence _tween;
    int _possibleId = -1;
    engine::BoxCollider* _collider = nullptr;
    int _matrixId = -1;
    float _restingY = 0.0f;
    Orvane::ObserverHandlePtr _observer;
};

}  // namespace App
