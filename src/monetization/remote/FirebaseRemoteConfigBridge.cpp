/*
 * Serves config values from the Firebase SDK. Initialize activates values from an earlier
 * successful fetch, installs the defaults, opens the getters and then starts a new fetch in the
 * background. The order matters: the getters throw until _instance is set, which happens only once
 * the defaults are in place.
 */
#include "monetization/remote/FirebaseRemoteConfigBridge.h"

#include <map>
#include <stdexcept>

#include "core/device/FirebaseInitializer.h"
#include "monetization/remote/LocalRemoteConfigBridge.h"
#include "platform/core/Console.h"
#include "platform/sdk/FirebaseRemoteConfig.h"

namespace Orvane::Internal {
namespace {

std::map<std::string, std::string> SdkDefaults(const RemoteConfigDefaults& defaults) {
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : defaults) {
        // Booleans get their text here and other types from TextOf; a key with an empty
        // (monostate) value is left out, so the SDK receives no default for it.
        if (const auto* b = std::get_if<bool>(&value)) {
            texts[key] = *b ? "true" : "false";
        } else if (!std::holds_alternative<std::monostate>(value)) {
            texts[key] = LocalRemoteConfigBridge::TextOf(key, value);
        }
    }
    return texts;
}

}  // namespace

// Null defaults become an empty map, so Initialize can dereference _defaults without a test.
FirebaseRemoteConfigBridge::FirebaseRemoteConfigBridge(std::shared_ptr<const RemoteConfigDefaults> defaults)
    : _defaults(defaults ? std::move(defaults) : std::make_shared<const RemoteConfigDefaults>()) {}

engine::Task<bool> FirebaseRemoteConfigBridge::Initialize() {
    if (!co_await FirebaseInitializer::Initialize()) {
        co_return false;
    }
    auto& instance = engine::FirebaseRemoteConfig::DefaultInstance();
    // Activation puts already fetched values into use before anything is read. The fetch started
    // below is not activated here, so its values wait for a later activation.
    if (instance.Info().LastFetchStatus == engine::LastFetchStatus::Success) {
        (void)co_await instance.ActivateAsync();
    }
    co_await instance.SetDefaultsAsync(SdkDefaults(*_defaults));
    _instance = true;
    // Not awaited, so a slow network does not delay the answer; the task is kept in _fetch.
    _fetch = WatchFetch(instance.FetchAsync());
    co_return true;
}

engine::Task<> FirebaseRemoteConfigBridge::WatchFetch(engine::Task<> fetch) {
    try {
        co_await fetch;
    } catch (const std::exception& e) {
        // A failed fetch is only a warning, because activated values and defaults remain readable.
        engine::Console::Warning(e.what());
    }
}

engine::FirebaseRemoteConfig& FirebaseRemoteConfigBridge::Instance() const {
    // Guards every getter: a read before Initialize has succeeded throws instead of returning a
    // value without the defaults.
    if (!_instance) {
        throw std::invalid_argument("Value cannot be null. (Parameter '_instance')");
    }
    return engine::FirebaseRemoteConfig::DefaultInstance();
}

bool FirebaseRemoteConfigBridge::GetBool(std::string_view key) { return Instance().GetValue(key).BooleanValue(); }

std::int64_t FirebaseRemoteConfigBridge::GetLong(std::string_view key) { return Instance().GetValue(key).LongValue(); }

double FirebaseRemoteConfigBridge::GetDouble(std::string_view key) { return Instance().GetValue(key).DoubleValue(); }

std::string FirebaseRemoteConfigBridge::GetString(std::string_view key) {
    return Instance().GetValue(key).StringValue();
}

}  // namespace Orvane::Internal
