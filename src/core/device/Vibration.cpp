/*
 * Turns vibration requests into engine::Vibrator calls. Each request initialises on demand, leaves
 * with a warning when there is no vibrator, stops the running effect if asked, and then takes the
 * call that the API level allows. The level and default amplitude are kept in static members after
 * initialisation, while the presence of a vibrator and of amplitude control is asked again on each
 * use. ParsePattern stands apart and turns text into durations that fit the pattern overload.
 */
#include "core/device/Vibration.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/core/Console.h"
#include "platform/device/Device.h"

namespace Orvane {
namespace {

std::string Bool(bool value) { return value ? "True" : "False"; }

std::string_view Trim(std::string_view text) {
    const auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

template <class T>
std::string Join(const std::vector<T>* values) {
    if (values == nullptr) {
        return "null";
    }
    std::string text;
    for (std::size_t i = 0; i < values->size(); ++i) {
        text += (i ? ", " : "") + std::to_string((*values)[i]);
    }
    return text;
}

}  // namespace

// Warning is the wider setting: it lets both kinds of message through, Info lets only info
// messages through, and Disabled drops both.
void Vibration::Log(std::string_view message, logLevel level) {
    if (level == logLevel::Warning) {
        if (LogLevel == logLevel::Warning) {
            engine::Console::Warning(message);
        }
    } else if (LogLevel == logLevel::Info || LogLevel == logLevel::Warning) {
        engine::Console::Info(message);
    }
}

// The flag is set last, so if a device query throws, the next call starts over.
void Vibration::Initialize() {
    if (_isInitialized) {
        return;
    }
    _apiLevel = engine::Vibrator::ApiLevel();
    _vibratorPresent = true;
    // Below level 26 the default amplitude stays as it was, and below 29 so do the effect ids.
    if (_apiLevel >= 26) {
        // Brings the device's answer into 1..255: 0 would become 1, and 300 would become 255.
        _defaultAmplitude = std::clamp(engine::Vibrator::DefaultAmplitude(), 1, 255);
        if (_apiLevel >= 29) {
            PredefinedEffect::EFFECT_CLICK = engine::Vibrator::EffectClick;
            PredefinedEffect::EFFECT_DOUBLE_CLICK = engine::Vibrator::EffectDoubleClick;
            PredefinedEffect::EFFECT_HEAVY_CLICK = engine::Vibrator::EffectHeavyClick;
            PredefinedEffect::EFFECT_TICK = engine::Vibrator::EffectTick;
        }
    }
    Log("Vibration component initialized", logLevel::Info);
    _isInitialized = true;
}

void Vibration::ResetForTests() {
    _vibratorPresent = false;
    _defaultAmplitude = 255;
    _apiLevel = 1;
    _isInitialized = false;
    LogLevel = logLevel::Disabled;
}

int Vibration::GetApiLevel() { return _apiLevel; }

int Vibration::GetDefaultAmplitude() { return _defaultAmplitude; }

// Answers false until Initialize() has run, whatever the device has, because _vibratorPresent
// starts as false.
bool Vibration::HasVibrator() { return _vibratorPresent && engine::Vibrator::HasVibrator(); }

bool Vibration::HasAmplitudeControl() {
    return HasVibrator() && _apiLevel >= 26 && engine::Vibrator::HasAmplitudeControl();
}

void Vibration::Cancel() {
    if (HasVibrator()) {
        engine::Vibrator::Cancel();
    }
    Log("Cancel (): Called", logLevel::Info);
}

void Vibration::Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) {
    // Built anew at each use from the current variables, so a message after the adjustments shows
    // the amplitude really sent. With amplitude control and a default of 180, a call with 200, 0
    // and no cancel ends as "Vibrate (200, 180, False): Effect called".
    const auto callText = [&] {
        return "Vibrate (" + std::to_string(milliseconds) + ", " + std::to_string(amplitude) + ", " + Bool(cancel) +
               ")";
    };
    Initialize();
    if (!_isInitialized) {
        Log(callText() + ": Not initialized", logLevel::Warning);
        return;
    }
    if (!HasVibrator()) {
        Log(callText() + ": Device doesn't have Vibrator", logLevel::Warning);
        return;
    }
    if (cancel) {
        Cancel();
    }
    if (_apiLevel >= 26) {
        const bool amplitudeControl = HasAmplitudeControl();
        // Values from 1 to 254 are kept, 0 takes the device default, and everything else means
        // full strength: -1 and 300 both become 255. Full strength needs no amplitude control, so
        // that branch gives no warning.
        if (amplitude <= -1 || amplitude >= 255) {
            amplitude = 255;
        } else {
            if (!amplitudeControl) {
                Log(callText() + ": Device doesn't have Amplitude Control, but Amplitude was set", logLevel::Warning);
            }
            if (amplitude == 0) {
                amplitude = _defaultAmplitude;
            }
        }
        // Overrides the choice above, the device default included, when the strength can't be
        // controlled.
        if (!amplitudeControl) {
            amplitude = 255;
        }
        engine::Vibrator::VibrateOneShot(milliseconds, amplitude);
        Log(callText() + ": Effect called", logLevel::Info);
    } else {
        // The older call takes a duration only, so the amplitude has no effect here.
        engine::Vibrator::VibrateLegacy(milliseconds);
        Log(callText() + ": Legacy called", logLevel::Info);
    }
}

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, std::vector<int>* amplitudes, int repeat,
                        bool cancel) {
    const auto callText = [&] {
        return "Vibrate ((" + Join(&pattern) + "), (" + Join(amplitudes) + "), " + std::to_string(repeat) + ", " +
               Bool(cancel) + ")";
    };
    Initialize();
    if (!_isInitialized) {
        Log(callText() + ": Not initialized", logLevel::Warning);
        return;
    }
    if (!HasVibrator()) {
        Log(callText() + ": Device doesn't have Vibrator", logLevel::Warning);
        return;
    }
    // A mismatch drops the amplitudes but still plays the pattern: four durations with three
    // amplitudes run without any. The check comes before the clamping, so a list of the wrong
    // length is left unchanged for the caller.
    if (amplitudes != nullptr && amplitudes->size() != pattern.size()) {
        Log(callText() + ": Length of Amplitudes array is not equal to Pattern array. Amplitudes will be ignored.",
            logLevel::Warning);
        amplitudes = nullptr;
    }
    if (amplitudes != nullptr) {
        // Writes into the caller's vector, whatever the API level: 0 becomes 1 and 400 becomes
        // 255.
        for (int& value : *amplitudes) {
            value = std::clamp(value, 1, 255);
        }
    }
    if (cancel) {
        Cancel();
    }
    if (_apiLevel >= 26) {
        // Logged before the pointer is cleared, so the warning still lists the amplitudes; later
        // messages show "null".
        if (amplitudes != nullptr && !HasAmplitudeControl()) {
            Log(callText() + ": Device doesn't have Amplitude Control, but Amplitudes was set", logLevel::Warning);
            amplitudes = nullptr;
        }
        if (amplitudes != nullptr) {
            engine::Vibrator::VibrateWaveform(pattern, *amplitudes, repeat);
            Log(callText() + ": Effect with amplitudes called", logLevel::Info);
        } else {
            engine::Vibrator::VibrateWaveform(pattern, {}, repeat);
            Log(callText() + ": Effect called", logLevel::Info);
        }
    } else {
        engine::Vibrator::VibrateLegacy(pattern, repeat);
        Log(callText() + ": Legacy called", logLevel::Info);
    }
}

void Vibration::VibratePredefined(int effectId, bool cancel) {
    const std::string callText = "VibratePredefined (" + std::to_string(effectId) + ")";
    Initialize();
    if (!_isInitialized) {
        Log(callText + ": Not initialized", logLevel::Warning);
        return;
    }
    if (!HasVibrator()) {
        Log(callText + ": Device doesn't have Vibrator", logLevel::Warning);
        return;
    }
    // Tested before the cancel step, so a request that the device can't play leaves a running
    // vibration alone.
    if (_apiLevel < 29) {
        Log(callText + ": Device doesn't support Predefined Effects (Api Level >= 29)", logLevel::Warning);
        return;
    }
    if (cancel) {
        Cancel();
    }
    engine::Vibrator::VibratePredefined(effectId);
    Log(callText + ": Predefined effect called", logLevel::Info);
}

// The text " 100, +50,abc,-5," gives 100, 50, 0, 0, 0: the unreadable and the negative part count
// 0, and so does the empty part after the last comma. An absent text gives no entries, but an
// empty one gives a single 0.
std::vector<std::int64_t> Vibration::ParsePattern(std::optional<std::string_view> pattern) {
    std::vector<std::int64_t> result;
    if (!pattern) {
        return result;
    }
    std::string_view rest = Trim(*pattern);
    while (true) {
        const auto comma = rest.find(',');
        std::string_view part = Trim(rest.substr(0, comma));
        // std::from_chars accepts a minus sign but no plus sign, so a leading plus is taken off
        // first.
        if (!part.empty() && part.front() == '+') {
            part.remove_prefix(1);
        }
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part must be used up, so "12ms" counts 0 rather than 12. A number beyond 32
        // bits, such as 3000000000, sets the error and also counts 0.
        if (error != std::errc() || end != part.data() + part.size() || value < 0) {
            value = 0;
        }
        result.push_back(value);
        // Tested after the push, so the part behind the last comma is kept too.
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    return result;
}

}  // namespace Orvane
