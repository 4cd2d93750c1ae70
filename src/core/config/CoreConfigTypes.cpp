/*
 * Ties six "type" tags to the FromJson functions that build their assets, so that
 * ConfigAssetDatabase can turn a tagged JSON object into the matching configuration.
 */
#include "core/config/CoreConfigTypes.h"

#include "core/config/ConfigAssetDatabase.h"
#include "core/data/DataManagerConfigs.h"
#include "core/device/ScriptablePlatformManagerConfig.h"
#include "core/log/LogManagerConfigs.h"
#include "core/services/ScriptablePlatformServiceLocatorConfig.h"
#include "core/services/ScriptableServiceLocatorConfigImpl.h"

namespace Orvane::Internal {

// The work sits in the initializer of a function-local static, which the language runs once even
// when threads race to the first call. A repeat call therefore registers nothing, and a factory
// that a subsystem has since put under one of these tags stays in place.
void RegisterCoreConfigTypes() {
    static const bool registered = [] {
        // The tag is the text the JSON files carry, so changing it here stops existing files from
        // finding their factory.
        ConfigAssetDatabase::RegisterType("ScriptableServiceLocatorConfigImpl",
                                          &ScriptableServiceLocatorConfigImpl::FromJson);
        ConfigAssetDatabase::RegisterType("ScriptablePlatformServiceLocatorConfig",
                                          &ScriptablePlatformServiceLocatorConfig::FromJson);
        ConfigAssetDatabase::RegisterType("ScriptableJsonDataManagerConfig",
                                          &ScriptableJsonDataManagerConfig::FromJson);
        ConfigAssetDatabase::RegisterType("ScriptableFirebaseLogManagerConfig",
                                          &ScriptableFirebaseLogManagerConfig::FromJson);
        ConfigAssetDatabase::RegisterType("ScriptableConsoleLogManagerConfig",
                                          &ScriptableConsoleLogManagerConfig::FromJson);
        ConfigAssetDatabase::RegisterType("ScriptablePlatformManagerConfig",
                                          &ScriptablePlatformManagerConfig::FromJson);
        return true;
    }();
    (void)registered;
}

}  // namespace Orvane::Internal
