/*
 * Forwards the animation calls to whichever renderer the current skin id has produced. SetSkin
 * changes the id, and RebuildRenderer then destroys the old renderer and makes the new one. Before
 * Awake only the id is stored. Without a renderer, play and clear answer false and the other
 * forwarded calls do nothing.
 */
#include "presentation/skeletal/MultiAnimationSkinRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "presentation/skeletal/SkeletalAnimationConfigs.h"

namespace Orvane {

void MultiAnimationSkinRenderer::Awake() {
    RebuildRenderer();
    _initialized = true;
}

std::vector<std::string> MultiAnimationSkinRenderer::SkinIdList() const {
    std::vector<std::string> ids{""};
    for (const auto& config : _configs) {
        if (config) ids.push_back(config->Id());
    }
    return ids;
}

bool MultiAnimationSkinRenderer::SetSkin(std::string_view id) {
    if (!id.empty()) {
        const bool known = std::any_of(_configs.begin(), _configs.end(),
                                       [&](const auto& config) { return config && config->Id() == id; });
        if (!known) return false;
        // Choosing the current skin again keeps the renderer, so its running clip is not
        // interrupted.
        if (_skinId == id) return true;
        _skinId = std::string(id);
    } else {
        if (!_skinId) return false;
        _skinId.reset();
    }
    if (_initialized) RebuildRenderer();
    return true;
}

void MultiAnimationSkinRenderer::RebuildRenderer() {
    if (_destroyer) {
        // Moved out first, so the member is already empty while the old renderer is being
        // destroyed.
        auto destroyer = std::move(_destroyer);
        _destroyer = nullptr;
        destroyer();
    }
    if (!_skinId) return;
    auto config = std::find_if(_configs.begin(), _configs.end(),
                               [&](const auto& each) { return each && each->Id() == *_skinId; });
    if (config == _configs.end()) {
        // The old renderer is already gone here, so a failed rebuild leaves none.
        throw std::invalid_argument("Sequence contains no matching element");
    }
    auto instance = (*config)->CreateInstance(GetTransform());
    _renderer = std::move(instance.renderer);
    // Clearing _renderer along with the object makes Renderer() answer null until a new instance
    // is stored.
    _destroyer = [this, destroy = std::move(instance.destroy)] {
        if (destroy) destroy();
        _renderer = nullptr;
    };
    if (_updateInterval) {
        if (auto* renderer = Renderer()) renderer->SetUpdateInterval(*_updateInterval);
    }
}

void MultiAnimationSkinRenderer::SetDirection(std::optional<MoveDirection> direction) {
    if (auto* renderer = Renderer()) renderer->SetDirection(direction);
}

bool MultiAnimationSkinRenderer::PlayAnimation(std::string_view id, std::function<void()> callback) {
    auto* renderer = Renderer();
    return renderer != nullptr && renderer->PlayAnimation(id, std::move(callback));
}

bool MultiAnimationSkinRenderer::ClearAnimation(std::string_view id) {
    auto* renderer = Renderer();
    return renderer != nullptr && renderer->ClearAnimation(id);
}

void MultiAnimationSkinRenderer::SetUpdateInterval(float interval) {
    // Kept even without a renderer, so that RebuildRenderer can hand it to the next one.
    _updateInterval = interval;
    if (auto* renderer = Renderer()) renderer->SetUpdateInterval(interval);
}

void MultiAnimationSkinRenderer::ProcessUpdate(float delta) {
    if (auto* renderer = Renderer()) renderer->ProcessUpdate(delta);
}

}  // namespace Orvane
