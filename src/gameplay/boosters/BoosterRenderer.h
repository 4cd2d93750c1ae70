#pragma once

#include "platform/scene/Component.h"

namespace engine {
class GameObject;
}

namespace App {

// One look of a pickup: its render layer is active exactly while the look is visible.
class BoosterRenderer final : public engine::Component {
public:
    // Template value: a child object of the pickup.
    void SetRenderLayer(engine::GameObject* layer) { _renderLayer = layer; }

    [[nodiscard]] bool IsVisible() const { return _visible; }
    void SetIsVisible(bool visible);

protected:
    void Awake() override;

private:
    void UpdateDisplay();

    engine::GameObject* _renderLayer = nullptr;
    bool _visible = false;
};

}  // namespace App
