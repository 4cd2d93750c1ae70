#pragma once

#include <filesystem>

namespace Orvane::Internal {

// Registers the "type" tags of the economy's configuration assets with ConfigAssetDatabase, and the
// tag "EconomyAsset", {"type": "EconomyAsset", "_name": name}, which stands for the asset name of
// the economy's own folder (the designers' catalogue, the store, inventory and upgrade
// configurations), so the start-up configuration can name them. Call it before loading the
// start-up configuration; a later call replaces the folder.
void RegisterEconomyConfigTypes(const std::filesystem::path& economyFolder);

}  // namespace Orvane::Internal
