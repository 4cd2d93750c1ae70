/*
 * Loads clip and skin settings from JSON and turns a skin setting into a live renderer object.
 * RegisterSkeletalConfigTypes ties each type name to its FromJson, and must run before assets of
 * these types are read. CreateInstance then copies the renderer's template, dresses it and returns
 * two functions, one to reach the renderer and one to destroy its object. AvailableSkins builds a
 * throwaway copy just to read names.
 */
#include "presentation/skeletal/SkeletalAnimationConfigs.h"

#include <stdexcept>

#include "core/config/ConfigAssetDatabase.h"
#include "platform/core/Json.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "presentation/skeletal/SkeletalAnimationRenderer.h"

namespace Orvane {

std::shared_ptr<ConfigAsset> ScriptableSkeletalAnimationConfigImpl::FromJson(const engine::Json& data,
                                                                             ConfigAssetDatabase& database) {
    auto asset = std::make_shared<ScriptableSkeletalAnimationConfigImpl>();
    database.ReadValue(data, "_id", asset->_id);
    database.ReadValue(data, "_isLoop", asset->_isLoop);
    database.ReadValue(data, "_track", asset->_track);
    return asset;
}

ScriptableSkeletalAnimationSkinConfigImpl::ScriptableSkeletalAnimationSkinConfigImpl(std::string id,
                                                                                     std::string renderer,
                                                                                     std::string skin,
                                                                                     std::vector<std::string> skins)
    : _id(std::move(id)), _renderer(std::move(renderer)), _skin(std::move(skin)), _skins(std::move(skins)) {}

AnimationRendererInstance ScriptableSkeletalAnimationSkinConfigImpl::CreateInstance(engine::Transform& parent) const {
    engine::GameObject& copy = engine::Instantiate(_renderer, &parent);
    auto* renderer = copy.GetComponent<SkeletalAnimationRenderer>();
    if (renderer == nullptr) {
        // The copy already hangs under parent, so it is removed before the throw or it would stay
        // there unused.
        engine::Destroy(copy);
        throw std::logic_error("The template " + _renderer + " has no SkeletalAnimationRenderer on its root");
    }
    // A non-empty list wins and _skin is then ignored. With the list empty, an empty _skin is
    // passed as no value, since an empty string would be looked up as a skin name.
    if (!_skins.empty()) {
        renderer->SetSkins(_skins);
    } else {
        renderer->SetSkinName(_skin.empty() ? std::nullopt : std::optional<std::string>(_skin));
    }
    // Both functions hold Refs, so they do not keep the object alive, and the first answers null
    // if the renderer was destroyed some other way, for instance together with its parent.
    engine::Ref<SkeletalAnimationRenderer> handle(renderer);
    engine::Ref<engine::GameObject> object(copy);
    return {[handle]() -> IAnimationRenderer* { return handle.Get(); }, [object] { engine::Destroy(object.Get()); }};
}

std::vector<std::string> ScriptableSkeletalAnimationSkinConfigImpl::AvailableSkins() const {
    const engine::Template* original = engine::Templates::Find(_renderer);
    if (original == nullptr) return {};
    // Built on an inactive object, so nothing of the copy awakes or runs.
    engine::GameObject& holder = engine::GameObject::Create("AvailableSkins");
    // The holder has to be inactive before the copy is built under it; switching it off afterwards
    // would be too late to keep the new components from waking.
    holder.SetActive(false);
    engine::GameObject& copy = engine::GameObject::Create(original->name, &holder.GetTransform());
    original->build(copy);
    std::vector<std::string> skins;
    if (auto* renderer = copy.GetComponent<SkeletalAnimationRenderer>()) skins = renderer->AvailableSkins();
    engine::Destroy(holder);
    return skins;
}

std::shared_ptr<ConfigAsset> ScriptableSkeletalAnimationSkinConfigImpl::FromJson(const engine::Json& data,
                                                                                 ConfigAssetDatabase& database) {
    auto asset = std::make_shared<ScriptableSkeletalAnimationSkinConfigImpl>();
    database.ReadValue(data, "_id", asset->_id);
    database.ReadValue(data, "_renderer", asset->_renderer);
    database.ReadValue(data, "_skin", asset->_skin);
    database.ReadValue(data, "_skins", asset->_skins);
    return asset;
}

void RegisterSkeletalConfigTypes() {
    // The name must equal the "type" value in the JSON, so renaming the class must not change this
    // string while assets use it.
    ConfigAssetDatabase::RegisterType("ScriptableSkeletalAnimationConfigImpl",
                                      &ScriptableSkeletalAnimationConfigImpl::FromJson);
    ConfigAssetDatabase::RegisterType("ScriptableSkeletalAnimationSkinConfigImpl",
                                      &ScriptableSkeletalAnimationSkinConfigImpl::FromJson);
}

}  // namespace Orvane
