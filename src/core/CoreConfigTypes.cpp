/*
 * Tells ConfigAssetDatabase which FromJson function builds each core config type, keyed by a type
 * name. It has to run before configs of these types are looked up by name.
 */
#include "core/CoreConfigTypes.h"

#include "core/ConfigAssetDatabase.h"
#include "core/DataManagerConfigs.h"
#include "core/LogManagerConfigs.h"
#include "core/ScriptablePlatformManagerConfig.h"
#include "core/ScriptablePlatformServiceLocatorConfig.h"
#include "core/ScriptableServiceLocatorConfigImpl.h"

namespace Orvane::Internal {

void RegisterCoreConfigTypes() {
    // A static local is initialised once, even with several threads calling, so repeated calls
    // register nothing again. If a registration throws, the static stays uninitialised and the
    // next call starts over from the first entry.
    static const bool registered = [] {
        // The key is a plain string, so renaming the class does not change it.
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
