#pragma once

#include <string>

namespace Orvane {

// A designer-authored configuration asset, loaded from JSON by ConfigAssetDatabase. Read-only once
// loaded.
class ConfigAsset {
public:
    virtual ~ConfigAsset() = default;

    // The name the asset was loaded under; empty for an asset written inline inside another.
    [[nodiscard]] const std::string& AssetName() const { return _assetName; }

private:
    friend class ConfigAssetDatabase;
    std::string _assetName;
};

}  // namespace Orvane
