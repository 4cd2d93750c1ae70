/*
 * Presents a filtered, renamed view of another atlas asset and caches it. GetAtlas does the work:
 * it asks the wrapped asset each time and rebuilds only when the answer or the prefix has changed.
 * The two update methods merely drop one half of the cache, and RegionList reads through GetAtlas.
 */
#include "presentation/skeletal/ExtendSkeletalAtlasAsset.h"

#include "platform/render/SpriteAtlas.h"

namespace Orvane {

ExtendSkeletalAtlasAsset::ExtendSkeletalAtlasAsset(std::shared_ptr<engine::AtlasAsset> atlasAsset,
                                                   std::string regionPrefix)
    : _atlasAsset(std::move(atlasAsset)), _regionPrefix(std::move(regionPrefix)) {}

std::shared_ptr<const engine::SpriteAtlas> ExtendSkeletalAtlasAsset::GetAtlas(bool onlyMetaData) {
    auto original = _atlasAsset ? _atlasAsset->GetAtlas(onlyMetaData) : nullptr;
    // Atlases are compared by pointer. Holding the original in _originalAtlas keeps its address
    // from being reused, so an equal pointer really means the same atlas.
    if (original && original == _originalAtlas && _atlas) {
        return _atlas;
    }
    _originalAtlas = original;
    if (!original) {
        return nullptr;
    }
    std::vector<engine::Sprite> regions;
    for (const auto& sprite : original->Sprites()) {
        if (sprite.name.starts_with(_regionPrefix)) {
            engine::Sprite copy = sprite;
            // With the prefix "hero/", a region "hero/arm" becomes "arm" and "orc/arm" is left
            // out. An empty prefix keeps every region under its own name.
            copy.name.erase(0, _regionPrefix.size());
            regions.push_back(std::move(copy));
        }
    }
    _atlas = engine::SpriteAtlas::FromSprites(original->Image(), std::move(regions));
    return _atlas;
}

std::shared_ptr<const engine::Texture> ExtendSkeletalAtlasAsset::PrimaryMaterial() {
    return _atlasAsset ? _atlasAsset->PrimaryMaterial() : nullptr;
}

std::vector<std::shared_ptr<const engine::Texture>> ExtendSkeletalAtlasAsset::Materials() {
    return _atlasAsset ? _atlasAsset->Materials() : std::vector<std::shared_ptr<const engine::Texture>>{};
}

int ExtendSkeletalAtlasAsset::MaterialCount() { return _atlasAsset ? _atlasAsset->MaterialCount() : 0; }

bool ExtendSkeletalAtlasAsset::IsLoaded() const { return _atlasAsset && _atlasAsset->IsLoaded(); }

void ExtendSkeletalAtlasAsset::Clear() {
    if (_atlasAsset) _atlasAsset->Clear();
}

std::optional<std::vector<std::string>> ExtendSkeletalAtlasAsset::RegionList() {
    auto atlas = GetAtlas();
    if (!atlas) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& sprite : atlas->Sprites()) names.push_back(sprite.name);
    return names;
}

void ExtendSkeletalAtlasAsset::UpdateAtlasAsset(std::shared_ptr<engine::AtlasAsset> atlasAsset) {
    _atlasAsset = std::move(atlasAsset);
    _originalAtlas.reset();
}

void ExtendSkeletalAtlasAsset::UpdatePrefix(std::string regionPrefix) {
    _regionPrefix = std::move(regionPrefix);
    // The wrapped asset may still hand out the same atlas, so the filtered one has to go for
    // GetAtlas to rebuild.
    _atlas.reset();
}

}  // namespace Orvane
