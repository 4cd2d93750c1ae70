#pragma once

namespace Orvane::Internal {

// Registers the "type" tags of the framework's own configuration assets with ConfigAssetDatabase;
// runs once, however often it is called.
void RegisterCoreConfigTypes();

}  // namespace Orvane::Internal
