#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AtlasAsset.h"

namespace Orvane {

// The part of another atlas asset whose region names start with a prefix, with the prefix cut
// from the names (one atlas file can then serve several skeletons). Materials, loading and
// clearing are the wrapped asset's. The filtered atlas is rebuilt whenever the wrapped asset hands
// out a different atlas.
class ExtendSkeletalAtlasAsset final : public engine::AtlasAsset {
public:
    ExtendSkeletalAtlasAsset(std::shared_ptr<engine::AtlasAsset> atlasAsset, std::string regionPrefix);

    std::shared_ptr<const engine::SpriteAtlas> GetAtlas(bool onlyMetaData = false) override;
    [[nodiscard]] std::shared_ptr<const engine::Texture> PrimaryMaterial() override;
    [[nodiscard]] std::vector<std::shared_ptr<const engine::Texture>> Materials() override;
    [[nodiscard]] int MaterialCount() override;
    [[nodiscard]] bool IsLoaded() const override;
    void Clear() override;

    // The region names of the filtered atlas (building it); none without an atlas.
    [[nodiscard]] std::optional<std::vector<std::string>> RegionList();

    // After the wrapped asset was changed: the next GetAtlas rebuilds.
    void UpdateAtlasAsset(std::shared_ptr<engine::AtlasAsset> atlasAsset);
    // After the prefix was changed: the next GetAtlas rebuilds.
    void UpdatePrefix(std::string regionPrefix);

private:
    std::shared_ptr<engine::AtlasAsset> _atlasAsset;
    std::string _regionPrefix;
    std::shared_ptr<const engine::SpriteAtlas> _originalAtlas;
    std::shared_ptr<const engine::SpriteAtlas> _atlas;
};

}  // namespace Orvane
