#pragma once

#include <memory>
#include <optional>

#include "monetization/remote/IRemoteConfigManager.h"

namespace Orvane {

// The service on the Firebase SDK, with the local defaults as its fallback.
struct FirebaseRemoteConfigManager {
    class Builder {
    public:
        // Takes config's defaults (none when config is null); throws when they hold a key twice.
        explicit Builder(const IRemoteConfigManagerConfig* config);

        std::optional<RemoteConfigDefaults> Defaults;

        [[nodiscard]] std::shared_ptr<IRemoteConfigManager> Build() const;
    };
};

// The service on the local defaults alone: one source before and after the start.
struct LocalRemoteConfigManager {
    class Builder {
    public:
        explicit Builder(const IRemoteConfigManagerConfig* config);

        std::optional<RemoteConfigDefaults> Defaults;

        [[nodiscard]] std::shared_ptr<IRemoteConfigManager> Build() const;
    };
};

}  // namespace Orvane
