/*
 * Connects the type names used in configuration assets to the FromJson functions that build them.
 * Consent and analytics types are registered here directly, and the remote config and ads types
 * through their own functions, so one call covers all four groups.
 */
#include "monetization/MonetizationConfigTypes.h"

#include "core/config/ConfigAssetDatabase.h"
#include "monetization/AnalyticsManagerConfigs.h"
#include "monetization/ConsentManagerConfigs.h"
#include "monetization/remote/RemoteConfigManagerConfigs.h"
#include "monetization/ads/AdsConfigTypes.h"

namespace Orvane::Internal {

void RegisterMonetizationConfigTypes() {
    // The initialiser of a function-local static runs once, and threads that arrive meanwhile wait
    // for it. If a registration throws, the static stays uninitialised and the next call runs the
    // whole list again from the top.
    static const bool registered = [] {
        // The text is the key assets refer to, so renaming the class must not change it unless the
        // assets change too.
        ConfigAssetDatabase::RegisterType("ScriptableAppLovinConsentManagerConfig",
                                          &ScriptableAppLovinConsentManagerConfig::FromJson);
        ConfigAssetDatabase::RegisterType("ScriptableNullConsentManagerConfig",
                                          &ScriptableNullConsentManagerConfig::FromJson);
        ConfigAssetDatabase::RegisterType("ScriptableFirebaseAnalyticsManagerConfig",
                                          &ScriptableFirebaseAnalyticsManagerConfig::FromJson);
        ConfigAssetDatabase::RegisterType("ScriptableKochavaAnalyticsManagerConfig",
                                          &ScriptableKochavaAnalyticsManagerConfig::FromJson);
        ConfigAssetDatabase::RegisterType("ScriptableConsoleAnalyticsManagerConfig",
                                          &ScriptableConsoleAnalyticsManagerConfig::FromJson);
        ConfigAssetDatabase::RegisterType("ScriptableMultiAnalyticsManagerConfig",
                                          &ScriptableMultiAnalyticsManagerConfig::FromJson);
        ConfigAssetDatabase::RegisterType("ScriptableAppsFlyerAnalyticsManagerConfig",
                                          &ScriptableAppsFlyerAnalyticsManagerConfig::FromJson);
        RegisterRemoteConfigTypes();
        RegisterAdsConfigTypes();
        // The value carries no information; it only gives the static something to hold.
        return true;
    }();
    (void)registered;
}

}  // namespace Orvane::Internal
