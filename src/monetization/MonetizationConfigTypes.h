#pragma once

namespace Orvane::Internal {

// Registers the "type" tags of the consent and analytics configuration assets with
// ConfigAssetDatabase; runs once, however often it is called. Call it before loading a start-up
// configuration that names them.
void RegisterMonetizationConfigTypes();

}  // namespace Orvane::Internal
