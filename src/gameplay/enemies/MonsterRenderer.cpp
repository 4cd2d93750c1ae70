/*
 * Keeps a list of looks and routes calls to the one at _index. UpdateSkin derives that index from
 * the kind and activates the matching object; the plays, the owner and the facing then go through
 * Active, which may be null, and in that case a play is dropped along with its onComplete.
 * ResetState alone reaches beyond the active look.
 */
#include "gameplay/enemies/MonsterRenderer.h"

#include <algorithm>

#include "gameplay/enemies/MonsterRendererSkin.h"
#include "platform/scene/GameObject.h"

namespace App {

void MonsterRenderer::Awake() {
    Initialize();
    // Called directly because SetSkin returns early for an unchanged kind, and a tank of the
    // default Grey would otherwise never have its looks switched.
    UpdateSkin();
    UpdateDisplay();
}

void MonsterRenderer::SetSkin(MonsterSkin skin) {
    if (skin == _skin) {
        return;
    }
    _skin = skin;
    UpdateSkin();
}

void MonsterRenderer::SetDirection(Orvane::MoveDirection direction) {
    if (direction == _direction) {
        return;
    }
    _direction = direction;
    UpdateDisplay();
}

MonsterRendererSkin* MonsterRenderer::Active() const {
    // The list may be shorter than Skins: with two looks set, Pink gives index 2 and there is no
    // active look.
    if (_index < 0 || static_cast<std::size_t>(_index) >= _renderers.size()) {
        return nullptr;
    }
    return _renderers[static_cast<std::size_t>(_index)];
}

Monster* MonsterRenderer::Owner() const {
    MonsterRendererSkin* active = Active();
    return active == nullptr ? nullptr : active->Owner();
}

void MonsterRenderer::SetOwner(Monster* owner) {
    if (MonsterRendererSkin* active = Active()) {
        active->SetOwner(owner);
    }
}

void MonsterRenderer::UpdateSkin() {
    auto found = std::find(Skins.begin(), Skins.end(), _skin);
    // The position in Skins is the position in _renderers, so both must keep the same order; Red
    // gives 3. A kind that is not listed falls back to the first look.
    _index = found == Skins.end() ? 0 : static_cast<int>(found - Skins.begin());
    for (std::size_t i = 0; i < _renderers.size(); ++i) {
        if (_renderers[i] != nullptr) {
            _renderers[i]->GetGameObject().SetActive(static_cast<int>(i) == _index);
        }
    }
    UpdateDisplay();
}

void MonsterRenderer::UpdateDisplay() {
    MonsterRendererSkin* active = Active();
    // Compared with the look's own facing, not the last one set here, because a look that has just
    // been activated may still face another way.
    if (active != nullptr && active->Direction() != _direction) {
        active->SetDirection(_direction);
    }
}

void MonsterRenderer::OnBegin(bool isDie) {
    if (MonsterRendererSkin* active = Active()) {
        active->OnBegin(isDie);
    }
}

void MonsterRenderer::PlayDieAnimation() {
    if (MonsterRendererSkin* active = Active()) {
        active->PlayDieAnimation();
    }
}

void MonsterRenderer::PlayAttackAnimation(std::function<void()> onComplete) {
    if (MonsterRendererSkin* active = Active()) {
        active->PlayAttackAnimation(std::move(onComplete));
    }
}

void MonsterRenderer::PlaySpawnAnimation(std::function<void()> onComplete) {
    if (MonsterRendererSkin* active = Active()) {
        active->PLaySpawnAnimation(std::move(onComplete));
    }
}

void MonsterRenderer::PlayShootAnimation() {
    if (MonsterRendererSkin* active = Active()) {
        active->PlayShootAnimation();
    }
}

void MonsterRenderer::ResetState() {
    // Inactive looks are included, since the kind may have changed after one of them was last
    // played.
    for (MonsterRendererSkin* renderer : _renderers) {
        if (renderer != nullptr) {
            renderer->ResetState();
        }
    }
}

}  // namespace App
