#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Task.h"

namespace Orvane {

// The platform service: the player's vibration switch (persisted) and the device's facts.
class IPlatformManager {
public:
    using ServiceInterface = IPlatformManager;
    static constexpr std::string_view ServiceName = "Orvane.IPlatformManager";

    virtual ~IPlatformManager() = default;

    // The switch; reading or setting it before Initialize() has completed throws std::logic_error.
    [[nodiscard]] virtual bool IsVibrationEnabled() const = 0;
    // Saves the record only when the value changes.
    virtual void SetVibrationEnabled(bool enabled) = 0;
    // One shared run: every call awaits the same load of the record.
    virtual engine::Task<> Initialize() = 0;
    [[nodiscard]] virtual std::string GetVersionName() = 0;
    [[nodiscard]] virtual std::string GetVersionCode() = 0;
    [[nodiscard]] virtual std::optional<std::string> GetAdvertisingId() = 0;
    // Vibrates only while the switch is on.
    virtual void Vibrate(float duration, int amplitude) = 0;
};

}  // namespace Orvane
