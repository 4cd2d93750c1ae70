/*
 * Checks two device services by their visible effects: the mail link as a finished string, and
 * vibration through the console lines that begin with "Vibrator:". The builders at the top make
 * device configs, and engine::Device::Configure installs one for the whole process. The mail test
 * that installs a device therefore resets it itself, while the vibration tests run on the
 * ProcessTest fixture. Vibrate ties the steps together: it installs the device, starts a capture,
 * makes the call and returns the captured text.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/device/Platform.h"
#include "core/device/Vibration.h"
#include "platform/core/Console.h"
#include "platform/device/Device.h"
#include "support/ProcessState.h"

namespace {

using Orvane::Platform;

engine::DeviceConfig DeviceWith(int apiLevel, bool hasAmplitudeControl = true, int defaultAmplitude = -1,
                                bool hasVibrator = true) {
    engine::DeviceConfig config;
    config.apiLevel = apiLevel;
    config.hasAmplitudeControl = hasAmplitudeControl;
    config.defaultAmplitude = defaultAmplitude;
    config.hasVibrator = hasVibrator;
    return config;
}

// The callback keeps a reference to opened, so the device must be reset before that vector goes
// out of scope.
engine::DeviceConfig OpeningInto(std::vector<std::string>& opened) {
    engine::DeviceConfig config;
    config.openUrl = [&opened](std::string_view url) {
        opened.emplace_back(url);
        return true;
    };
    return config;
}
using Orvane::Vibration;

TEST(PlatformMail, EveryPartIsPercentEncoded) {
    // A space becomes %20 rather than a plus sign, and the newline becomes %0A. Since "&", "=" and
    // "?" are escaped inside the values, the ones left bare are the link's own separators.
    EXPECT_EQ(Platform::MailLink("support@example.com", "Hi there", "a&b=c?d\ne"),
              "mailto:support%40example.com?subject=Hi%20there&body=a%26b%3Dc%3Fd%0Ae");
    // A recipient cannot smuggle in fields of its own.
    EXPECT_EQ(Platform::MailLink("x@y.z?cc=evil@bad&bcc=z", "", ""),
              "mailto:x%40y.z%3Fcc%3Devil%40bad%26bcc%3Dz?subject=&body=");
    // Letters, digits and "-", "_", ".", "~" pass unchanged. The accented letter is escaped per
    // UTF-8 byte, which gives C3 and A9.
    EXPECT_EQ(Platform::EscapeUriPart("A-z_0.9~ é"), "A-z_0.9~%20%C3%A9");
}

TEST(PlatformMail, SendMailOpensTheEscapedLink) {
    std::vector<std::string> opened;
    engine::Device::Configure(OpeningInto(opened));
    EXPECT_TRUE(Platform::SendMail("me@x.org", "s", "b b"));
    engine::Device::Reset();
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:me%40x.org?subject=s&body=b%20b"});
}

// Each case presents a device, vibrates, and reads what reached the vibrator.
class VibrationTest : public testsupport::ProcessTest {
protected:
    std::vector<std::string> Vibrate(engine::DeviceConfig device, std::int64_t ms, int amplitude) {
        engine::Device::Configure(std::move(device));
        // The capture starts after Configure, so the returned lines come from the vibration call
        // alone.
        engine::ConsoleCapture capture;
        Vibration::Vibrate(ms, amplitude, false);
        std::vector<std::string> lines;
        for (const auto& line : capture.Lines()) lines.push_back(line.text);
        return lines;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(VibrationTest, AmplitudeFollowsTheDevicesAbilities) {
    struct Case {
        const char* name;
        engine::DeviceConfig device;
        int amplitude;
        std::string expected;
    };
    // Amplitude 0 asks for the device default: -1 is raised to 1, while 180 passes as it is. A
    // requested amplitude of -1 gives the full 255.
    const std::vector<Case> cases = {
        {"default amplitude held within 1..255", DeviceWith(29, true, -1), 0, "Vibrator: one-shot 50 ms, amplitude 1"},
        {"device default", DeviceWith(26, true, 180), 0, "Vibrator: one-shot 50 ms, amplitude 180"},
        {"no amplitude control sends full", DeviceWith(26, false), 0, "Vibrator: one-shot 50 ms, amplitude 255"},
        {"below zero means full", DeviceWith(29), -1, "Vibrator: one-shot 50 ms, amplitude 255"},
        {"explicit amplitude", DeviceWith(29), 128, "Vibrator: one-shot 50 ms, amplitude 128"},
        {"API level 25 ignores amplitude", DeviceWith(25), 128, "Vibrator: legacy 50 ms"},
    };
    for (const Case& c : cases) {
        testsupport::ResetProcessState();
        EXPECT_EQ(Vibrate(c.device, 50, c.amplitude), Lines{c.expected}) << c.name;
    }
}

TEST_F(VibrationTest, NoVibratorMeansNoCallAndTheDriverStaysQuiet) {
    EXPECT_EQ(Vibrate(DeviceWith(29, true, -1, false), 50, 128), Lines{});
    // The same call stayed silent at the initial log level; at Warning it explains why nothing
    // vibrated.
    Vibration::LogLevel = Vibration::logLevel::Warning;
    EXPECT_EQ(Vibrate(DeviceWith(29, true, -1, false), 50, 128),
              Lines{"Vibrate (50, 128, False): Device doesn't have Vibrator"});
}

TEST_F(VibrationTest, PlatformVibrateTruncatesSecondsToMilliseconds) {
    engine::ConsoleCapture capture;
    Platform::Vibrate(0.1f, 128);
    // Converting NaN to an integer is undefined in C++, so it has to be caught before the cast.
    // The call still goes out, with 0 ms.
    Platform::Vibrate(std::numeric_limits<float>::quiet_NaN(), 128);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "Vibrator: one-shot 100 ms, amplitude 128");
    EXPECT_EQ(capture.Lines()[1].text, "Vibrator: one-shot 0 ms, amplitude 128");
}

TEST(VibrationPattern, PartsAreTrimmedAndBadOnesCountZero) {
    // "x" and -5 turn into 0 instead of being dropped, so the later parts keep their positions in
    // the pattern.
    EXPECT_EQ(Vibration::ParsePattern(" 0, 200 ,x, -5 "), (std::vector<std::int64_t>{0, 200, 0, 0}));
    EXPECT_TRUE(Vibration::ParsePattern(std::nullopt).empty());
    // The value would fit the 64-bit result but lies above the 32-bit maximum of 2147483647, and
    // it counts as bad too.
    EXPECT_EQ(Vibration::ParsePattern("99999999999"), (std::vector<std::int64_t>{0}));
}

}  // namespace
