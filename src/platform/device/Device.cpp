/*
 * Answers the game's questions about the device from a single replaceable configuration and a
 * version text fixed at build time. Links pass a syntax check before they go to the configured
 * opener, or to SDL when none is set. Vibrator calls only format their arguments into a console
 * line, and they do so whatever the configuration says about the vibrator.
 */
#include "platform/device/Device.h"

#include <SDL.h>

#include <charconv>
#include <string>
#include <utility>

#include "platform/core/Console.h"

#ifndef TANKS_VERSION
// Used when the build defines no version; it gives the version code "0".
#define TANKS_VERSION "0.0.0"
#endif

namespace engine {
namespace {

DeviceConfig& Config() {
    static DeviceConfig config;
    return config;
}

// "major.minor.patch" -> major * 10000 + minor * 100 + patch; missing or unreadable parts count 0.
long VersionNumber(std::string_view version) {
    // "1.2.3" gives 10203 and "1.2" gives 10200. Minor and patch must stay below 100 for the
    // number to keep release order: "1.100.0" gives 20000, the same as "2.0.0".
    long parts[3] = {0, 0, 0};
    for (long& part : parts) {
        const auto dot = version.find('.');
        const std::string_view piece = version.substr(0, dot);
        // from_chars leaves part at 0 when the piece does not start with a number or is out of
        // range, and it stops at the first non-digit, so "3-beta" counts as 3.
        std::from_chars(piece.data(), piece.data() + piece.size(), part);
        if (dot == std::string_view::npos) {
            break;
        }
        version.remove_prefix(dot + 1);
    }
    return parts[0] * 10000 + parts[1] * 100 + parts[2];
}

std::string Join(const std::vector<std::int64_t>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i ? ", " : "") + std::to_string(values[i]);
    }
    return text;
}

void Log(const std::string& text) { Console::Info("Vibrator: " + text); }

// "scheme:rest" with an RFC 3986 scheme. Anything else is refused before it reaches the opener,
// which would read a text such as "--help" as an option of its own.
bool HasScheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isAlpha(url[0])) {
        return false;
    }
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = url[i];
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    // Control characters never belong in a link.
    for (const char c : url) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
        // and be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace

void Device::Configure(DeviceConfig config) { Config() = std::move(config); }

void Device::Reset() { Config() = DeviceConfig{}; }

std::string Device::VersionName() { return TANKS_VERSION; }

NetworkReachability Device::InternetReachability() { return Config().internetReachability; }

std::string Device::VersionCode() { return std::to_string(VersionNumber(TANKS_VERSION)); }

std::optional<std::string> Device::AdvertisingId() { return Config().advertisingId; }

Task<> Device::RequestTrackingAuthorization() { return CompletedTask(); }

bool Device::OpenUrl(std::string_view url) {
    if (!HasScheme(url)) {
        Console::Warning("Refused to open a link without a scheme");
        return false;
    }
    // A configured opener gets only links that passed the scheme check, and its answer is returned
    // as it is, with no warning logged here.
    if (Config().openUrl) {
        return Config().openUrl(url);
    }
    // SDL needs a null-terminated string, which a string_view does not promise.
    const std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0) {
        Console::Warning("Could not open a link: " + std::string(SDL_GetError()));
        return false;
    }
    return true;
}

bool Vibrator::HasVibrator() { return Config().hasVibrator; }

int Vibrator::ApiLevel() { return Config().apiLevel; }

// Both flags must be set, so a configuration without a vibrator never reports amplitude control.
bool Vibrator::HasAmplitudeControl() { return Config().hasVibrator && Config().hasAmplitudeControl; }

int Vibrator::DefaultAmplitude() { return Config().defaultAmplitude; }

void Vibrator::VibrateOneShot(std::int64_t milliseconds, int amplitude) {
    Log("one-shot " + std::to_string(milliseconds) + " ms, amplitude " + std::to_string(amplitude));
}

void Vibrator::VibrateWaveform(const std::vector<std::int64_t>& pattern, const std::vector<int>& amplitudes,
                               int repeat) {
    // Widened to 64 bits so that the one Join serves both lists.
    std::vector<std::int64_t> wide(amplitudes.begin(), amplitudes.end());
    Log("waveform (" + Join(pattern) + "), amplitudes (" + Join(wide) + "), repeat " + std::to_string(repeat));
}

void Vibrator::VibratePredefined(int effectId) { Log("predefined effect " + std::to_string(effectId)); }

void Vibrator::VibrateLegacy(std::int64_t milliseconds) { Log("legacy " + std::to_string(milliseconds) + " ms"); }

void Vibrator::VibrateLegacy(const std::vector<std::int64_t>& pattern, int repeat) {
    Log("legacy pattern (" + Join(pattern) + "), repeat " + std::to_string(repeat));
}

void Vibrator::Cancel() { Log("cancel"); }

}  // namespace engine
