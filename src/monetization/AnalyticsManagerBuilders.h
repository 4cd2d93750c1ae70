#pragma once

#include <memory>
#include <optional>
#include <string>

#include "monetization/IAnalyticsManager.h"
#include "monetization/IConsentManager.h"

namespace Orvane {

// Builds the analytics service over the Firebase back end; without a consent manager it waits for
// none.
struct FirebaseAnalyticsManager {
    class Builder {
    public:
        Builder& SetConsentManager(std::shared_ptr<IConsentManager> consentManager);
        [[nodiscard]] std::shared_ptr<IAnalyticsManager> Build() const;

    private:
        std::shared_ptr<IConsentManager> _consentManager;
    };
};

// Builds the analytics service over the attribution tracker. The Android GUID is required; the iOS
// one is kept but not used.
struct KochavaManager {
    class Builder {
    public:
        Builder& SetAndroidGuid(std::optional<std::string> guid);
        Builder& SetIosGuid(std::optional<std::string> guid);
        Builder& SetConsentManager(std::shared_ptr<IConsentManager> consentManager);
        [[nodiscard]] const std::optional<std::string>& IosGuid() const { return _iosGuid; }
        // Throws std::invalid_argument("AndroidGuid is null") without an Android GUID.
        [[nodiscard]] std::shared_ptr<IAnalyticsManager> Build() const;

    private:
        std::optional<std::string> _androidGuid;
        std::optional<std::string> _iosGuid;
        std::shared_ptr<IConsentManager> _consentManager;
    };
};

// Builds the analytics service that writes to the engine's console; it waits for no consent.
struct ConsoleAnalyticsManager {
    class Builder {
    public:
        [[nodiscard]] std::shared_ptr<IAnalyticsManager> Build() const;
    };
};

}  // namespace Orvane
