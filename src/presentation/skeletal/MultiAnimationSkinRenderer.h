#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "presentation/skeletal/IAnimationRenderer.h"

namespace Orvane {

class ScriptableAnimationSkinConfig;

// Swaps whole renderer objects by skin id: each skin config makes its own renderer under this
// object, and changing the skin destroys the current one and makes the next. The last update
// interval asked for is given to every new renderer; the facing is not remembered.
class MultiAnimationSkinRenderer final : public engine::Component, public IAnimationRenderer {
public:
    // The designer values; set them before the component is created.
    void SetConfigs(std::vector<std::shared_ptr<const ScriptableAnimationSkinConfig>> configs) {
        _configs = std::move(configs);
    }
    // Before creation, the skin the renderer starts with (no check: a creation with an id no
    // config has fails).
    void SetInitialSkinId(std::optional<std::string> id) { _skinId = std::move(id); }

    // The current renderer, or null.
    [[nodiscard]] IAnimationRenderer* Renderer() const { return _renderer ? _renderer() : nullptr; }
    [[nodiscard]] const std::optional<std::string>& SkinId() const { return _skinId; }
    void SetSkinId(std::string_view id) { (void)SetSkin(id); }
    // "" followed by every config's id, in order: the choices of a skin.
    [[nodiscard]] std::vector<std::string> SkinIdList() const;

    // An empty id means no skin. False for an id that no config has, and for no skin when there
    // is none already; true otherwise, rebuilding the renderer after a change (once created).
    bool SetSkin(std::string_view id) override;
    void SetDirection(std::optional<MoveDirection> direction) override;
    bool PlayAnimation(std::string_view id, std::function<void()> callback) override;
    bool ClearAnimation(std::string_view id) override;
    void SetUpdateInterval(float interval) override;
    void ProcessUpdate(float delta) override;

protected:
    // Throws std::invalid_argument("Sequence contains no matching element") when the skin id is
    // one no config has.
    void Awake() override;

private:
    void RebuildRenderer();

    std::vector<std::shared_ptr<const ScriptableAnimationSkinConfig>> _configs;
    std::function<IAnimationRenderer*()> _renderer;  // answers null once the renderer is gone
    std::function<void()> _destroyer;
    bool _initialized = false;
    std::optional<float> _updateInterval;
    std::optional<std::string> _skinId;
};

}  // namespace Orvane
