#pragma once

#include <optional>
#include <string>

#include "platform/core/Task.h"

namespace Orvane {

// What the platform facade needs of the device.
class IPlatformImpl {
public:
    virtual ~IPlatformImpl() = default;

    [[nodiscard]] virtual std::string GetVersionCode() = 0;
    [[nodiscard]] virtual engine::Task<> RequestTrackingAuthorization() = 0;
    // Nothing when the device has no advertising id or cannot be asked.
    [[nodiscard]] virtual std::optional<std::string> GetAdvertisingId() = 0;
    // duration in seconds; amplitude 1 to 255, 0 for the device's default, -1 or 255 for full.
    virtual void Vibrate(float duration, int amplitude) = 0;
};

// The implementation over the device layer (the phone, or its stand-in on a desktop).
class PlatformAndroid final : public IPlatformImpl {
public:
    [[nodiscard]] std::string GetVersionCode() override;
    [[nodiscard]] engine::Task<> RequestTrackingAuthorization() override;
    [[nodiscard]] std::optional<std::string> GetAdvertisingId() override;
    // Vibration::Vibrate of duration x 1000 ms, truncated.
    void Vibrate(float duration, int amplitude) override;
};

// An implementation that asks nothing: version code "-1", no advertising id, no vibration.
class PlatformEditor final : public IPlatformImpl {
public:
    [[nodiscard]] std::string GetVersionCode() override { return "-1"; }
    [[nodiscard]] engine::Task<> RequestTrackingAuthorization() override;
    [[nodiscard]] std::optional<std::string> GetAdvertisingId() override { return std::nullopt; }
    void Vibrate(float, int) override {}
};

}  // namespace Orvane
