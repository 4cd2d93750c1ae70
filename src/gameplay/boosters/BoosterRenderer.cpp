/*
 * Copies the stored visibility flag onto the render layer at awakening and after each change,
 * doing nothing while no layer is set.
 */
#include "gameplay/boosters/BoosterRenderer.h"

#include "platform/scene/GameObject.h"

namespace App {

void BoosterRenderer::Awake() { UpdateDisplay(); }

void BoosterRenderer::SetIsVisible(bool visible) {
    _visible = visible;
    UpdateDisplay();
}

void BoosterRenderer::UpdateDisplay() {
    if (_renderLayer != nullptr) {
        _renderLayer->SetActive(_visible);
    }
}

}  // namespace App
