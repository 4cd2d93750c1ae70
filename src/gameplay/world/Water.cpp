/*
 * Plays the flipbook of the selected water skin. SetSkin chooses the renderer and flipbook,
 * OnBegin resets the clock and shows the first frame, and Step advances the clock and calls ShowAt
 * only once the current frame's time window has passed.
 */
#include "gameplay/world/Water.h"

#include "gameplay/view/ISpriteAnimatorConfig.h"
#include "kit/entity/UpdateComponent.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace App {

Water::Water() = default;
Water::~Water() = default;

void Water::DeclareInjections(Orvane::InjectTable<Water>&) {}

void Water::Awake() {
    _observer = AddObserver(Orvane::EntityObserver{[this] { OnBegin(); }, {}});
    if (auto* update = GetGameObject().GetComponent<Orvane::UpdateComponent>()) {
        update->OnUpdate([this](float delta) { Step(delta); });
    }
}

void Water::SetSkin(WaterSkin skin) {
    _skin = skin;
    for (const Configs& entry : _skinAndLayers) {
        const bool shown = entry.Skin == _skin;
        if (entry.Layer != nullptr) {
            entry.Layer->GetGameObject().SetActive(shown);
        }
        // If several entries carry the skin, all their layers are shown but the last entry
        // supplies the renderer and flipbook that are animated.
        if (shown) {
            _spriteRenderer = entry.SpriteRenderer;
            _config = entry.AnimConfig;
            // Drops the old skin's time window and sprite, so the next step asks the new flipbook
            // at the current time.
            _hasShown = false;
        }
    }
}

void Water::OnBegin() {
    ServiceLocator().ResolveInjection<Water>(*this, "entity");
    _time = 0.0f;
    // The first frame shows the water before its first step.
    if (_config != nullptr && _spriteRenderer != nullptr) ShowAt(0.0f);
}

void Water::Step(float delta) {
    _time += delta;
    if (_config == nullptr || _spriteRenderer == nullptr) {
        return;
    }
    // The window's end is exclusive: a frame valid from 0.2 to 0.4 is kept at 0.3 and looked up
    // again at 0.4.
    if (_hasShown && _time >= _shownFrom && _time < _shownUntil) {
        return;
    }
    ShowAt(_time);
}

void Water::ShowAt(float time) {
    const engine::Sprite* sprite = _config->GetSprite(time);
    _shownFrom = time;
    _shownUntil = _config->SameSpriteUntil(time);
    // The frame changes a few times a second; copying the same sprite into the renderer again
    // is wasted work.
    if (_hasShown && sprite == _shown) {
        return;
    }
    _spriteRenderer->SetSprite(sprite);
    _shown = sprite;
    _hasShown = true;
}

}  // namespace App
