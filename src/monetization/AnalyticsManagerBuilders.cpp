/*
 * Assembles analytics services by pairing one back-end bridge with a consent manager inside a
 * BaseAnalyticsManager. Setters store their argument and return the builder for chaining; Build
 * then creates a new bridge and manager. Nothing is started here: the caller still has to call
 * Initialize on the result.
 */
#include "monetization/AnalyticsManagerBuilders.h"

#include <stdexcept>

#include "monetization/BaseAnalyticsManager.h"
#include "monetization/ConsoleAnalyticsBridge.h"
#include "monetization/FirebaseAnalyticsBridge.h"
#include "monetization/KochavaBridge.h"
#include "monetization/NullConsentManager.h"

namespace Orvane {
namespace {

// BaseAnalyticsManager refuses a null consent manager, so an absent one is replaced by a
// NullConsentManager instead of being passed on.
std::shared_ptr<IConsentManager> OrNull(std::shared_ptr<IConsentManager> consentManager) {
    return consentManager ? std::move(consentManager) : std::make_shared<NullConsentManager>();
}

}  // namespace

FirebaseAnalyticsManager::Builder& FirebaseAnalyticsManager::Builder::SetConsentManager(
    std::shared_ptr<IConsentManager> consentManager) {
    _consentManager = std::move(consentManager);
    return *this;
}

// The stored consent manager is copied, not moved, so a second Build on the same builder gives
// another service that shares it.
std::shared_ptr<IAnalyticsManager> FirebaseAnalyticsManager::Builder::Build() const {
    return std::make_shared<Internal::BaseAnalyticsManager>(std::make_unique<Internal::FirebaseAnalyticsBridge>(),
                                                            OrNull(_consentManager));
}

KochavaManager::Builder& KochavaManager::Builder::SetAndroidGuid(std::optional<std::string> guid) {
    _androidGuid = std::move(guid);
    return *this;
}

KochavaManager::Builder& KochavaManager::Builder::SetIosGuid(std::optional<std::string> guid) {
    _iosGuid = std::move(guid);
    return *this;
}

KochavaManager::Builder& KochavaManager::Builder::SetConsentManager(std::shared_ptr<IConsentManager> consentManager) {
    _consentManager = std::move(consentManager);
    return *this;
}

std::shared_ptr<IAnalyticsManager> KochavaManager::Builder::Build() const {
    // Tests for absence only: an empty string would pass, so callers must turn blank text into
    // nullopt first.
    if (!_androidGuid) {
        throw std::invalid_argument("AndroidGuid is null");
    }
    return std::make_shared<Internal::BaseAnalyticsManager>(std::make_unique<Internal::KochavaBridge>(*_androidGuid),
                                                            OrNull(_consentManager));
}

std::shared_ptr<IAnalyticsManager> ConsoleAnalyticsManager::Builder::Build() const {
    return std::make_shared<Internal::BaseAnalyticsManager>(std::make_unique<Internal::ConsoleAnalyticsBridge>(),
                                                            std::make_shared<NullConsentManager>());
}

}  // namespace Orvane
