#include "core/device/IPlatformImpl.h"

#include <cmath>
#include <cstdint>

#include "core/device/Vibration.h"
#include "platform/device/Device.h"

namespace Orvane {
namespace {

// duration seconds -> whole milliseconds, truncated toward zero; a value no integer can hold
// (NaN, infinite, huge) is not a duration and gives 0 rather than undefined behaviour.
std::int64_t ToMilliseconds(float duration) {
    const float milliseconds = duration * 1000.0f;
    if (!std::isfinite(milliseconds) || std::fabs(milliseconds) >= 9.2e18f) {
        return 0;
    }
    return static_cast<std::int64_t>(milliseconds);
}

}  // namespace

std::string PlatformAndroid::GetVersionCode() { return engine::Device::VersionCode(); }

engine::Task<> PlatformAndroid::RequestTrackingAuthorization() {
    return engine::Device::RequestTrackingAuthorization();
}

std::optional<std::string> PlatformAndroid::GetAdvertisingId() {
    try {
        return engine::Device::AdvertisingId();
    } catch (...) {
        return std::nullopt;  // any failure of the advertising-id service means "no id"
    }
}

void PlatformAndroid::Vibrate(float duration, int amplitude) {
    Vibration::Vibrate(ToMilliseconds(duration), amplitude, false);
}

engine::Task<> PlatformEditor::RequestTrackingAuthorization() { return engine::CompletedTask(); }

}  // namespace Orvane
