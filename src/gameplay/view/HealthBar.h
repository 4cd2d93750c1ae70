#pragma once

#include "kit/entity/Entity.h"

namespace engine {
class SpriteRenderer;
}

namespace App {

// A bar that shrinks toward its left end as health falls. Nothing in a level makes one yet.
class HealthBar : public Orvane::Entity {
    ORVANE_ENTITY(HealthBar, Orvane::Entity)

public:
    // Template value: the bar's sprite, a child whose local x scale is its full width.
    void SetHealthRenderer(engine::SpriteRenderer* renderer) { _healthRenderer = renderer; }

    [[nodiscard]] float MaxHealth() const { return _maxHealth; }
    // A value approximately equal to the current one is ignored.
    void SetMaxHealth(float value);
    [[nodiscard]] float Health() const { return _health; }
    void SetHealth(float value);
    void Show();
    void Hide();

protected:
    void Awake() override;

private:
    void UpdateDisplay();

    engine::SpriteRenderer* _healthRenderer = nullptr;
    bool _initialized = false;
    float _maxHealth = 1.0f;
    float _health = 1.0f;
    float _healthWidth = 1.0f;
};

}  // namespace App
