/*
 * Assembles remote-configuration managers from a primary source and a fallback. A builder copies
 * the configuration's defaults when constructed and does not keep the configuration; the copy can
 * be changed until Build, which snapshots it into a const map, so later edits do not reach a
 * manager already built.
 */
#include "monetization/remote/RemoteConfigManagerBuilders.h"

#include "monetization/remote/BaseRemoteConfigManager.h"
#include "monetization/remote/FirebaseRemoteConfigBridge.h"
#include "monetization/remote/LocalRemoteConfigBridge.h"

namespace Orvane {
namespace {

std::optional<RemoteConfigDefaults> DefaultsOf(const IRemoteConfigManagerConfig* config) {
    if (config == nullptr) {
        return std::nullopt;
    }
    return config->Defaults();
}

std::shared_ptr<const RemoteConfigDefaults> Shared(const std::optional<RemoteConfigDefaults>& defaults) {
    return std::make_shared<const RemoteConfigDefaults>(defaults.value_or(RemoteConfigDefaults{}));
}

}  // namespace

FirebaseRemoteConfigManager::Builder::Builder(const IRemoteConfigManagerConfig* config)
    : Defaults(DefaultsOf(config)) {}

std::shared_ptr<IRemoteConfigManager> FirebaseRemoteConfigManager::Builder::Build() const {
    // Both bridges get the same map, so the SDK is seeded with the values the fallback answers.
    auto defaults = Shared(Defaults);
    return std::make_shared<Internal::BaseRemoteConfigManager>(
        std::make_shared<Internal::FirebaseRemoteConfigBridge>(defaults),
        std::make_shared<Internal::LocalRemoteConfigBridge>(defaults));
}

LocalRemoteConfigManager::Builder::Builder(const IRemoteConfigManagerConfig* config) : Defaults(DefaultsOf(config)) {}

// One bridge fills both roles, so reads answer the same whether or not the start has finished.
std::shared_ptr<IRemoteConfigManager> LocalRemoteConfigManager::Builder::Build() const {
    auto bridge = std::make_shared<Internal::LocalRemoteConfigBridge>(Shared(Defaults));
    return std::make_shared<Internal::BaseRemoteConfigManager>(bridge, bridge);
}

}  // namespace Orvane
