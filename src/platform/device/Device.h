#pragma once

// The phone as the game reaches it: application version, advertising id, tracking permission,
// links and the vibrator. On this machine it is a stand-in: the version comes from the build,
// there is no advertising id, the permission is answered at once, links go to SDL_OpenURL (never
// a shell) and the vibrator writes one console line per call. Tests reconfigure it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Task.h"

namespace engine {

// How the internet can be reached, as a phone reports it.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What the stand-in answers; Device::Configure replaces it, Device::Reset restores the default.
struct DeviceConfig {
    // A desktop is taken as connected.
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::optional<std::string> advertisingId;  // none on a desktop
    // The vibrator, as the Android vibrator service would describe itself.
    bool hasVibrator = true;
    int apiLevel = 29;
    bool hasAmplitudeControl = true;
    int defaultAmplitude = -1;  // Android's VibrationEffect.DEFAULT_AMPLITUDE
    // Opens a link; empty means SDL_OpenURL. Answers whether the link was handed on.
    std::function<bool(std::string_view url)> openUrl;
};

class Device {
public:
    static void Configure(DeviceConfig config);
    static void Reset();

    // The build's version text, such as "0.1.0".
    [[nodiscard]] static std::string VersionName();
    // A whole number that grows with every release (major * 10000 + minor * 100 + patch), as
    // decimal text.
    [[nodiscard]] static std::string VersionCode();
    [[nodiscard]] static std::optional<std::string> AdvertisingId();
    [[nodiscard]] static NetworkReachability InternetReachability();
    // Already complete: nothing is asked on this platform.
    [[nodiscard]] static Task<> RequestTrackingAuthorization();
    // Hands url to the system's opener. The text is passed as one argument, never through a shell,
    // and must start with a scheme ("https:", "mailto:") and hold no control characters; anything
    // else, and a failure of the opener, is logged and answers false.
    static bool OpenUrl(std::string_view url);
};

// The device's vibrator. Every call writes one console information line starting "Vibrator: ".
class Vibrator {
public:
    // Predefined effect ids, as the platform numbers them.
    static constexpr int EffectClick = 0;
    static constexpr int EffectDoubleClick = 1;
    static constexpr int EffectTick = 2;
    static constexpr int EffectHeavyClick = 5;

    [[nodiscard]] static bool HasVibrator();
    [[nodiscard]] static int ApiLevel();
    [[nodiscard]] static bool HasAmplitudeControl();
    [[nodiscard]] static int DefaultAmplitude();

    // A one-shot effect (API level 26 and above); amplitude 1 to 255.
    static void VibrateOneShot(std::int64_t milliseconds, int amplitude);
    // A waveform effect; amplitudes empty means the device's default for every step; repeat is
    // the index to repeat from, -1 for none.
    static void VibrateWaveform(const std::vector<std::int64_t>& pattern, const std::vector<int>& amplitudes,
                                int repeat);
    static void VibratePredefined(int effectId);
    // The calls of devices below API level 26.
    static void VibrateLegacy(std::int64_t milliseconds);
    static void VibrateLegacy(const std::vector<std::int64_t>& pattern, int repeat);
    static void Cancel();
};

}  // namespace engine
