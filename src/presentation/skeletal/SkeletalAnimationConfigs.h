#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigAsset.h"
#include "platform/core/JsonFwd.h"

namespace engine {
class Transform;
struct Template;
}  // namespace engine

namespace Orvane {

class ConfigAssetDatabase;
class IAnimationRenderer;

// One clip a renderer can play: its id, whether it loops and its track.
class ScriptableSkeletalAnimationConfig : public ConfigAsset {
public:
    [[nodiscard]] virtual std::string Id() const = 0;
    [[nodiscard]] virtual bool IsLoop() const = 0;
    [[nodiscard]] virtual std::int32_t Track() const = 0;
};

// {"type": "ScriptableSkeletalAnimationConfigImpl", "_id": id, "_isLoop": bool, "_track": n}
class ScriptableSkeletalAnimationConfigImpl final : public ScriptableSkeletalAnimationConfig {
public:
    ScriptableSkeletalAnimationConfigImpl() = default;
    ScriptableSkeletalAnimationConfigImpl(std::string id, bool isLoop, std::int32_t track)
        : _id(std::move(id)), _isLoop(isLoop), _track(track) {}

    [[nodiscard]] std::string Id() const override { return _id; }
    [[nodiscard]] bool IsLoop() const override { return _isLoop; }
    [[nodiscard]] std::int32_t Track() const override { return _track; }

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::string _id;
    bool _isLoop = false;
    std::int32_t _track = 0;
};

// A renderer made for a skin id, and how to destroy it. renderer answers null once the renderer
// is gone.
struct AnimationRendererInstance {
    std::function<IAnimationRenderer*()> renderer;
    std::function<void()> destroy;
};

// One skin of a MultiAnimationSkinRenderer: the renderer object to make for it.
class ScriptableAnimationSkinConfig : public ConfigAsset {
public:
    [[nodiscard]] virtual std::string Id() const = 0;
    // Makes the renderer under parent.
    [[nodiscard]] virtual AnimationRendererInstance CreateInstance(engine::Transform& parent) const = 0;
};

// {"type": "ScriptableSkeletalAnimationSkinConfigImpl", "_id": id, "_renderer": template path,
//  "_skin": name, "_skins": [name, ...]}: a copy of a SkeletalAnimationRenderer template wearing
// the skins, or the one skin.
class ScriptableSkeletalAnimationSkinConfigImpl final : public ScriptableAnimationSkinConfig {
public:
    ScriptableSkeletalAnimationSkinConfigImpl() = default;
    ScriptableSkeletalAnimationSkinConfigImpl(std::string id, std::string renderer, std::string skin,
                                              std::vector<std::string> skins = {});

    [[nodiscard]] std::string Id() const override { return _id; }
    // Throws std::invalid_argument when no template is registered under the path, and
    // std::logic_error when the template's root has no SkeletalAnimationRenderer.
    [[nodiscard]] AnimationRendererInstance CreateInstance(engine::Transform& parent) const override;
    // The skins of the template's skeleton (built inactive to read them); empty without a template.
    [[nodiscard]] std::vector<std::string> AvailableSkins() const;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::string _id;
    std::string _renderer;  // the template's path
    std::string _skin;
    std::vector<std::string> _skins;
};

// Registers the asset types above with the configuration database.
void RegisterSkeletalConfigTypes();

}  // namespace Orvane
