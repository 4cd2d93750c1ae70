/*
 * Checks what the device layer answers here: version texts, no advertising id, an immediate
 * tracking answer, links handed to a configurable opener, and vibration written as console lines.
 * The outside effects are caught through Device::Configure and ConsoleCapture, so the tests can
 * compare them as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/device/Device.h"
#include "support/ProcessState.h"

namespace {

using engine::Device;

class DeviceTest : public testsupport::ProcessTest {
protected:
};

TEST_F(DeviceTest, AnswersTheBuildVersionAndNoAdvertisingId) {
    EXPECT_FALSE(Device::VersionName().empty());
    EXPECT_NE(Device::VersionName(), "0.0.0") << "the build must pass its version in";
    const std::string code = Device::VersionCode();
    EXPECT_FALSE(code.empty());
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
    EXPECT_EQ(Device::AdvertisingId(), std::nullopt);
}

TEST_F(DeviceTest, TrackingPermissionIsAnsweredAtOnce) {
    auto task = Device::RequestTrackingAuthorization();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
}

TEST_F(DeviceTest, LinksGoToTheConfiguredOpenerAsOneText) {
    std::vector<std::string> opened;
    engine::DeviceConfig config;
    config.openUrl = [&](std::string_view url) {
        // Copies the text, because a string_view need not stay valid after the opener returns.
        opened.emplace_back(url);
        return true;
    };
    Device::Configure(config);
    EXPECT_TRUE(Device::OpenUrl("mailto:a%40b.c?subject=x%3By"));
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:a%40b.c?subject=x%3By"});

    engine::ConsoleCapture capture;
    // In turn: a text that looks like a command option, an empty one, an empty scheme, a scheme
    // starting with a digit, a line break inside the link, and a path without a scheme.
    for (const char* bad : {"--help", "", ":x", "1http://x", "http://x\n-y", "/etc/passwd"}) {
        EXPECT_FALSE(Device::OpenUrl(bad)) << bad;
    }
    EXPECT_EQ(opened.size(), 1u) << "refused links never reach the opener";
}

TEST_F(DeviceTest, VibratorCallsAreConsoleLines) {
    engine::ConsoleCapture capture;
    engine::Vibrator::VibrateOneShot(100, 128);
    engine::Vibrator::VibrateLegacy(40);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(capture.Lines()[0].text, "Vibrator: one-shot 100 ms, amplitude 128");
    EXPECT_EQ(capture.Lines()[1].text, "Vibrator: legacy 40 ms");
}

}  // namespace
