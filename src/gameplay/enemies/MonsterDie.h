#pragma once

#include <memory>

#include "core/observers/ObserverHandle.h"
#include "gameplay/enemies/MonsterSkin.h"
#include "kit/entity/ClassInfo.h"
#include "kit/entity/Entity.h"

namespace engine {
class SpriteRenderer;
}

namespace Orvane {
class IScheduleManager;
}

namespace App {

class ISpriteAnimatorConfig;
class MonsterRenderer;

// A death effect in an enemy kind's look: plays the look's death clip and a flipbook for the
// configured duration, and removes itself after 2.5 s.
class MonsterDie final : public Orvane::Entity {
    ORVANE_ENTITY(MonsterDie, Orvane::Entity)

public:
    static constexpr float Lifetime = 2.5f;

    MonsterDie();
    ~MonsterDie() override;

    // Template values.
    void SetConfig(std::shared_ptr<const ISpriteAnimatorConfig> config) { _config = std::move(config); }
    void SetSpriteRenderer(engine::SpriteRenderer* renderer) { _spriteRenderer = renderer; }
    void SetRenderer(MonsterRenderer* renderer) { _renderer = renderer; }

    [[nodiscard]] MonsterSkin Skin() const;
    void SetSkin(MonsterSkin skin);

protected:
    void Awake() override;

private:
    void OnBegin();
    void OnEnd();
    void Step(float delta);

    std::shared_ptr<const ISpriteAnimatorConfig> _config;
    engine::SpriteRenderer* _spriteRenderer = nullptr;
    MonsterRenderer* _renderer = nullptr;
    std::shared_ptr<Orvane::IScheduleManager> _scheduleManager;
    float _time = 0.0f;
    Orvane::ObserverHandlePtr _observer;
};

}  // namespace App
