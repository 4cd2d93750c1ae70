#pragma once

#include <memory>
#include <optional>
#include <string>

#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "presentation/audio/IAudioManager.h"

namespace Orvane {

// The answer of ads configured off.
class INullAdsManagerConfig {
public:
    virtual ~INullAdsManagerConfig() = default;

    [[nodiscard]] virtual AdResult Result() const = 0;
    [[nodiscard]] virtual const std::string& Message() const = 0;
};

// Builds the ads service over the null back end: every full-screen request answers the configured
// pair (NotConfigured, "No ads" by default) after the service's own rules; view ads never load.
struct NullAdsManager {
    class Builder {
    public:
        // Copies the answer from config when one is given.
        explicit Builder(const INullAdsManagerConfig* config = nullptr);

        std::optional<AdResult> Result;
        std::optional<std::string> Message;
        // Without one: a console analytics service, and an audio service that mutes nothing.
        std::shared_ptr<IAnalyticsManager> AnalyticsManager;
        std::shared_ptr<IAudioManager> AudioManager;

        [[nodiscard]] std::shared_ptr<IAdsManager> Build() const;
    };
};

}  // namespace Orvane
