#pragma once

#include <memory>

#include "monetization/remote/IRemoteConfigManager.h"

namespace engine {
class FirebaseRemoteConfig;
}

namespace Orvane::Internal {

// The Firebase remote-configuration SDK as a source, seeded with the local defaults. Its start
// activates the values an earlier run fetched (when that fetch succeeded), sets the defaults and
// is then ready; the new fetch runs on behind it, for the next run to activate, and its failure
// (an offline start) is only logged, so the activated values stand.
class FirebaseRemoteConfigBridge final : public IRemoteConfigBridge {
public:
    explicit FirebaseRemoteConfigBridge(std::shared_ptr<const RemoteConfigDefaults> defaults);

    // False when the Firebase platform is not ready; fails when activating or setting the defaults
    // fails.
    engine::Task<bool> Initialize() override;
    // Each getter raises std::invalid_argument until the start has set the defaults.
    [[nodiscard]] bool GetBool(std::string_view key) override;
    [[nodiscard]] std::int64_t GetLong(std::string_view key) override;
    [[nodiscard]] double GetDouble(std::string_view key) override;
    [[nodiscard]] std::string GetString(std::string_view key) override;

    // The fetch of the last start, for tests and benchmarks; empty before the start reached it.
    [[nodiscard]] const engine::Task<>& FetchTask() const { return _fetch; }

private:
    engine::FirebaseRemoteConfig& Instance() const;
    static engine::Task<> WatchFetch(engine::Task<> fetch);

    std::shared_ptr<const RemoteConfigDefaults> _defaults;
    bool _instance = false;  // the SDK's one instance is seeded
    engine::Task<> _fetch;
};

}  // namespace Orvane::Internal
