#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Orvane {

// The driver of the device's vibrator, by API level: one-shot and waveform effects from level
// 26, predefined effects from 29, plain durations below. All static; the device is asked once, at
// the first successful Initialize().
class Vibration {
public:
    enum class logLevel { Disabled = 0, Info = 1, Warning = 2 };

    struct PredefinedEffect {
        static inline std::int32_t EFFECT_CLICK = 0;
        static inline std::int32_t EFFECT_DOUBLE_CLICK = 0;
        static inline std::int32_t EFFECT_HEAVY_CLICK = 0;
        static inline std::int32_t EFFECT_TICK = 0;
    };

    // Which of the driver's own messages reach the console (none unless raised).
    static inline logLevel LogLevel = logLevel::Disabled;

    static void Initialize();
    static void Vibrate(std::int64_t milliseconds, int amplitude, bool cancel);
    // amplitudes may be null; given amplitudes are clamped to 1..255 in place.
    static void Vibrate(const std::vector<std::int64_t>& pattern, std::vector<int>* amplitudes, int repeat,
                        bool cancel);
    static void VibratePredefined(int effectId, bool cancel);
    // Comma-separated whole numbers; negative or unreadable parts count 0; nothing gives an
    // empty pattern.
    [[nodiscard]] static std::vector<std::int64_t> ParsePattern(std::optional<std::string_view> pattern);
    [[nodiscard]] static int GetApiLevel();
    [[nodiscard]] static int GetDefaultAmplitude();
    [[nodiscard]] static bool HasVibrator();
    [[nodiscard]] static bool HasAmplitudeControl();
    static void Cancel();

    // Forgets what Initialize() read, so tests can present another device.
    static void ResetForTests();

private:
    static void Log(std::string_view message, logLevel level);

    static inline bool _vibratorPresent = false;
    static inline std::int32_t _defaultAmplitude = 255;
    static inline std::int32_t _apiLevel = 1;
    static inline bool _isInitialized = false;
};

}  // namespace Orvane
