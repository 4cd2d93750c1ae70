#pragma once

#include <filesystem>

namespace Orvane {

// Makes the economy configurable at start-up: registers the "type" tags of its configuration
// assets with ConfigAssetDatabase, and the tag "EconomyAsset", {"type": "EconomyAsset", "_name":
// name}, which stands for the asset of that name in assetFolder/config/economy/ (the designers'
// item catalogue and the store, inventory and upgrade configurations), so that the start-up
// configuration can name them. Call it before the start-up configuration is loaded; a later call
// replaces the folder.
void RegisterEconomyConfigTypes(const std::filesystem::path& assetFolder);

}  // namespace Orvane
