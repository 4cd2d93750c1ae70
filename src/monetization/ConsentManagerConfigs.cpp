/*
 * Turns consent configurations into start-up steps. Each CreateInitializer makes a new manager of
 * its own kind and passes it to InitializerOf, which pairs it with a function that runs the
 * manager's Initialize under the time limit. The FromJson functions ignore their input, because
 * these configurations have no settings to read.
 */
#include "monetization/ConsentManagerConfigs.h"

#include "core/schedule/TaskExtensions.h"
#include "monetization/AppLovinConsentManager.h"
#include "monetization/NullConsentManager.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"

namespace Orvane {

std::shared_ptr<IServiceInitializer> ScriptableConsentManagerConfig::InitializerOf(
    std::shared_ptr<IConsentManager> manager) {
    // The function captures the shared pointer by value, so the manager stays alive for as long as
    // the function is held, even if the initializer's other reference is gone.
    return std::make_shared<ServiceInitializer>(manager, [manager] {
        return TaskExtensions::AddTimeOut(manager->Initialize(), InitializeTimeOut, [] {
            engine::Console::Warning("Consent step did not answer in time; start-up goes on without it");
        });
    });
}

std::shared_ptr<IServiceInitializer> ScriptableAppLovinConsentManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>&) const {
    return InitializerOf(std::make_shared<AppLovinConsentManager>());
}

std::shared_ptr<ConfigAsset> ScriptableAppLovinConsentManagerConfig::FromJson(const engine::Json&,
                                                                              ConfigAssetDatabase&) {
    return std::make_shared<ScriptableAppLovinConsentManagerConfig>();
}

std::shared_ptr<IServiceInitializer> ScriptableNullConsentManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>&) const {
    return InitializerOf(std::make_shared<NullConsentManager>());
}

std::shared_ptr<ConfigAsset> ScriptableNullConsentManagerConfig::FromJson(const engine::Json&, ConfigAssetDatabase&) {
    return std::make_shared<ScriptableNullConsentManagerConfig>();
}

}  // namespace Orvane
