#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "presentation/skeletal/IAnimationRenderer.h"

namespace engine {
class SkeletonAnimation;
}

namespace Orvane {

class ScriptableSkeletalAnimationConfig;

// Drives one skeleton animation component: its skins, its facing and its clips by id. Skin
// changes made before the component is created are stored and applied at creation.
class SkeletalAnimationRenderer final : public engine::Component, public IAnimationRenderer {
public:
    // One playable clip: its settings and the runtime's name of the animation.
    struct Config {
        std::shared_ptr<const ScriptableSkeletalAnimationConfig> config;
        std::string animation;
    };

    // The designer values; set them in the template builder, before the component is created.
    void SetAnimation(engine::SkeletonAnimation* animation);
    void SetReversedX(bool reversed) { _isReversedX = reversed; }
    void SetConfigs(std::vector<Config> configs) { _configs = std::move(configs); }

    [[nodiscard]] const std::optional<std::string>& Skin() const { return _skin; }
    // Once created, a changed name is applied at once; a name the skeleton lacks then throws
    // std::invalid_argument("Invalid skin: <name>").
    void SetSkinName(std::optional<std::string> skin);
    [[nodiscard]] const std::optional<std::vector<std::string>>& Skins() const { return _skins; }
    // Once created, changed names are combined into one skin at once; a name the skeleton lacks
    // throws std::invalid_argument.
    void SetSkins(std::optional<std::vector<std::string>> skins);
    // The names of the skeleton data's skins and animations, in its order; empty without one.
    [[nodiscard]] std::vector<std::string> AvailableSkins() const;
    [[nodiscard]] std::vector<std::string> AvailableAnimations() const;

    // Does nothing and answers false: skins are set through SetSkinName and SetSkins.
    bool SetSkin(std::string_view id) override;
    void SetDirection(std::optional<MoveDirection> direction) override;
    // Also false when the runtime refuses the clip's animation (logged by the runtime).
    bool PlayAnimation(std::string_view id, std::function<void()> callback) override;
    bool ClearAnimation(std::string_view id) override;
    void SetUpdateInterval(float interval) override;
    // Before the component is created, nothing.
    void ProcessUpdate(float delta) override;

protected:
    void Awake() override;

private:
    [[nodiscard]] const Config* Find(std::string_view id) const;
    void ApplySkins();

    engine::Ref<engine::SkeletonAnimation> _animation;
    bool _isReversedX = false;
    std::optional<std::string> _skin;
    std::optional<std::vector<std::string>> _skins;
    std::vector<Config> _configs;
    bool _initialized = false;
    std::unique_ptr<IAnimationUpdater> _updater;
    std::optional<float> _interval;
};

}  // namespace Orvane
