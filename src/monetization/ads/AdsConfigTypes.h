#pragma once

namespace Orvane::Internal {

// Registers the "type" tags of the ads configuration assets with ConfigAssetDatabase; runs once,
// however often it is called.
void RegisterAdsConfigTypes();

}  // namespace Orvane::Internal
