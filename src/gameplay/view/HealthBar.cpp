/*
 * Maps health onto the width and offset of a bar sprite. Awake reads the sprite's full width, the
 * setters store a changed value, and each of them ends in UpdateDisplay. Show and Hide scale this
 * entity's own transform instead, so hiding leaves the bar's computed width alone.
 */
#include "gameplay/view/HealthBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"

namespace App {
namespace {

// The tolerance grows with the larger value; the tiny floor keeps it above zero, so 0 and 0 still
// compare equal.
bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace

void HealthBar::Awake() {
    _initialized = true;
    // The sprite's drawn width is its local x scale: the stand-in renderer has no size of its own.
    _healthWidth = _healthRenderer == nullptr ? 1.0f : _healthRenderer->GetTransform().LocalScale().x;
    UpdateDisplay();
}

void HealthBar::SetMaxHealth(float value) {
    if (Approximately(_maxHealth, value)) {
        return;
    }
    _maxHealth = value;
    _initialized = true;
    UpdateDisplay();
}

void HealthBar::SetHealth(float value) {
    if (Approximately(_health, value)) {
        return;
    }
    _health = value;
    _initialized = true;
    UpdateDisplay();
}

void HealthBar::UpdateDisplay() {
    if (_healthRenderer == nullptr) {
        return;
    }
    // With full width 2 and health 25 of 100, width is 0.5 and x is -0.75. A centred unit sprite
    // then keeps its left edge at -1. The floor of 1 on the maximum prevents a division by zero.
    const float width = _healthWidth * _health / std::max(_maxHealth, 1.0f);
    engine::Transform& transform = _healthRenderer->GetTransform();
    engine::Vector3 local = transform.LocalPosition();
    local.x = (_healthWidth - width) * -0.5f;
    transform.SetLocalPosition(local);
    engine::Vector3 scale = transform.LocalScale();
    scale.x = width;
    transform.SetLocalScale(scale);
}

void HealthBar::Show() {
    engine::Vector3 scale = GetTransform().LocalScale();
    scale.x = 1.0f;
    GetTransform().SetLocalScale(scale);
}

void HealthBar::Hide() {
    engine::Vector3 scale = GetTransform().LocalScale();
    scale.x = 0.0f;
    GetTransform().SetLocalScale(scale);
}

}  // namespace App
