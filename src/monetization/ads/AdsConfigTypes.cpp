/*
 * Ties the type tags of the five ads configuration assets to their FromJson functions, so that
 * ConfigAssetDatabase can build the matching object for a tag it meets in the data.
 */
#include "monetization/ads/AdsConfigTypes.h"

#include "core/config/ConfigAssetDatabase.h"
#include "monetization/ads/applovin/AppLovinAdsManagerConfig.h"
#include "monetization/ads/config/AdsManagerConfigs.h"

namespace Orvane::Internal {

void RegisterAdsConfigTypes() {
    // The initializer of a function-local static runs once, even when several threads make the
    // first call together; later calls skip the lambda and register nothing.
    static const bool registered = [] {
        ConfigAssetDatabase::RegisterType("ScriptableExtendAdsManagerConfig",
                                          &ScriptableExtendAdsManagerConfig::FromJson);
        ConfigAssetDatabase::RegisterType("ScriptableNullAdsManagerConfig", &ScriptableNullAdsManagerConfig::FromJson);
        ConfigAssetDatabase::RegisterType("ScriptablePlatformAdsManagerConfig",
                                          &ScriptablePlatformAdsManagerConfig::FromJson);
        ConfigAssetDatabase::RegisterType("ScriptableAppLovinAdsManagerConfig",
                                          &ScriptableAppLovinAdsManagerConfig::FromJson);
        ConfigAssetDatabase::RegisterType("ScriptableAmazonAdsManagerConfig",
                                          &ScriptableAmazonAdsManagerConfig::FromJson);
        return true;
    }();
    (void)registered;
}

}  // namespace Orvane::Internal
