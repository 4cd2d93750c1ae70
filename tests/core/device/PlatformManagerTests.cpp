/*
 * Checks the manager that holds the vibration switch and passes on device facts. Initialize loads
 * the stored record once, and the switch cannot be read or changed before that. Afterwards a
 * change is written through the data manager, and Vibrate acts only while the switch is on. The
 * tests replace the store with a map of texts, so they can plant records and count writes.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/device/PlatformManager.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"
#include "platform/device/Device.h"
#include "support/ProcessState.h"

namespace {

using Orvane::PlatformManager;

// An in-memory store of record texts with the data store's reading rules: missing or empty text
// means no record, an unreadable one too.
class MemoryDataManager : public Orvane::IDataManager {
public:
    // The transparent std::less<> lets find take a string_view directly, without building a
    // std::string for each lookup.
    std::map<std::string, std::string, std::less<>> texts;
    int writes = 0;

    engine::Task<> Initialize() override { return engine::CompletedTask(); }
    bool ReadRecord(std::string_view key, const std::function<void(const engine::Json&)>& decode) override {
        auto it = texts.find(key);
        if (it == texts.end() || it->second.empty()) return false;
        auto json = engine::TryParseJson(it->second);
        if (!json) return false;
        // A decoder throws when a member has the wrong type, such as "yes" for a bool. Answering
        // false turns that into "no record", so the caller uses its default.
        try {
            decode(*json);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    bool WriteRecord(std::string_view key, const std::function<void(engine::Json&)>& encode) override {
        engine::Json record;
        encode(record);
        texts[std::string(key)] = record.dump();
        // Counts saves, including those that store the same text again, which comparing texts
        // could not reveal.
        ++writes;
        return true;
    }
};

class PlatformManagerTest : public testsupport::ProcessTest {
protected:
    // Returns a manager that has finished loading. It uses EXPECT because the ASSERT macros return
    // without a value and so do not compile in a function that returns one.
    std::unique_ptr<PlatformManager> Started() {
        auto manager = std::make_unique<PlatformManager>(data);
        auto init = manager->Initialize();
        EXPECT_TRUE(init.IsCompleted());
        EXPECT_FALSE(init.IsFaulted());
        return manager;
    }

    std::shared_ptr<MemoryDataManager> data = std::make_shared<MemoryDataManager>();
};

TEST_F(PlatformManagerTest, FirstRunIsOnAndOnlyChangesAreSaved) {
    auto manager = Started();
    EXPECT_TRUE(manager->IsVibrationEnabled());
    manager->SetVibrationEnabled(true);
    // The switch is already on by default, so setting it to true changes nothing and must not
    // create a record.
    EXPECT_EQ(data->writes, 0);
    manager->SetVibrationEnabled(false);
    EXPECT_EQ(data->texts.at("platform_data"), R"({"vibration_enabled":false})");
    manager->SetVibrationEnabled(false);
    // Still one write: the repeated false was compared with the current value and skipped.
    EXPECT_EQ(data->writes, 1);
}

TEST_F(PlatformManagerTest, StoredRecordsAreRead) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {R"({"vibration_enabled":false})", false},
        {R"({"vibration_enabled":true})", true},
        {"{}", false},    // a record without the member reads as off
        {"", true},       // nothing stored: the default record
        {"[1,2]", true},  // unreadable: the store answers the default
        {R"({"vibration_enabled":"yes"})", true},
    };
    for (const Case& c : cases) {
        data->texts["platform_data"] = c.text;
        // A new manager for each case is needed because a manager loads its record only once.
        EXPECT_EQ(Started()->IsVibrationEnabled(), c.expected) << c.text;
    }
}

TEST_F(PlatformManagerTest, InitializeIsOneSharedRun) {
    PlatformManager manager(data);
    auto first = manager.Initialize();
    // Planted between the two calls. A second load would read it and turn the switch off, which
    // the last check would notice.
    data->texts["platform_data"] = R"({"vibration_enabled":false})";
    auto second = manager.Initialize();
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(manager.IsVibrationEnabled()) << "the second call must not load again";
}

TEST_F(PlatformManagerTest, VibratesOnlyWhileTheSwitchIsOn) {
    auto manager = Started();
    engine::ConsoleCapture capture;
    // Made after the capture starts, so the empty log also shows that changing the switch prints
    // nothing.
    manager->SetVibrationEnabled(false);
    manager->Vibrate(0.1f, 128);
    EXPECT_TRUE(capture.Lines().empty());
    manager->SetVibrationEnabled(true);
    manager->Vibrate(0.1f, 128);
    ASSERT_EQ(capture.Lines().size(), 1u);
    // The duration is given in seconds and reaches the vibrator in milliseconds: 0.1 becomes 100.
    EXPECT_EQ(capture.Lines()[0].text, "Vibrator: one-shot 100 ms, amplitude 128");
}

TEST_F(PlatformManagerTest, UseBeforeInitializeIsRefused) {
    PlatformManager manager(data);
    EXPECT_THROW((void)manager.IsVibrationEnabled(), std::logic_error);
    EXPECT_THROW(manager.SetVibrationEnabled(false), std::logic_error);
    // The refused setter threw before saving, so a stored choice cannot be overwritten by a
    // manager that never read it.
    EXPECT_EQ(data->writes, 0);
}

TEST_F(PlatformManagerTest, DeviceFactsComeThroughTheFacade) {
    auto manager = Started();
    EXPECT_EQ(manager->GetVersionName(), engine::Device::VersionName());
    EXPECT_EQ(manager->GetVersionCode(), engine::Device::VersionCode());
    // An advertising id may be missing, and that is passed on as an empty optional, not as an
    // empty string.
    EXPECT_EQ(manager->GetAdvertisingId(), std::nullopt);
}

}  // namespace
