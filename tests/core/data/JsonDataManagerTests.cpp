/*
 * Checks how typed records pass through JSON text into a preference store and back, and what
 * happens when that text is damaged. Get falls back to the caller's default when there is no
 * usable record, and unreadable text is moved to a backup key so that the next save cannot destroy
 * it. Set reports failure by its return value and leaves the earlier text alone. Most tests use an
 * in-memory store and put raw text into it directly, while the last one uses a real file to prove
 * that writes are committed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/JsonDataManager.h"
#include "core/data/JsonRecord.h"
#include "core/data/RecordDamage.h"
#include "platform/core/Console.h"
#include "platform/core/PreferenceStore.h"
#include "support/TempPath.h"

namespace Records {

// The member defaults differ from the fallbacks used in the tests, so a result shows whether a
// value came from the constructor, the stored text or the caller's default.
struct PlatformData {
    bool vibration_enabled = true;
    int volume = 5;
    std::vector<std::string> items;
    bool operator==(const PlatformData&) const = default;
};
ORVANE_JSON_RECORD(PlatformData, vibration_enabled, volume, items)

// A record whose writing fails, as a serializer fault would.
struct Unwritable {};
inline void to_json(engine::Json&, const Unwritable&) { throw std::runtime_error("cannot write"); }
inline void from_json(const engine::Json&, Unwritable&) {}

// A record whose decoder keeps what it can and reports the rest, as the services' readers do.
struct Partial {
    int volume = 5;
};
inline void from_json(const engine::Json& json, Partial& record) {
    // The type is checked before get, so a wrong volume keeps the default of 5 instead of throwing
    // and losing the whole record.
    if (json.contains("volume") && json["volume"].is_number_integer()) {
        record.volume = json["volume"].get<int>();
    }
    if (json.contains("skin") && !json["skin"].is_string()) {
        // Reporting does not stop the decode. The caller still receives the record, and the store
        // read adds the key and the backup to the message.
        Orvane::RecordDamage::Report("PartialDecoder", "has an unusable \"skin\"");
    }
}

}  // namespace Records

namespace {

using Orvane::JsonDataManager;
using Orvane::PrefixDataManager;
using Records::PlatformData;

class DataStore : public ::testing::Test {
protected:
    // Must be declared before data, which is built from *store. Members are destroyed in reverse
    // order, so the store also outlives the manager that refers to it.
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::OpenInMemory();
    JsonDataManager data{*store};
};

TEST_F(DataStore, DefaultsRoundTripAndOlderRecords) {
    const PlatformData fallback{false, 9, {"x"}};
    EXPECT_EQ(data.Get("platform_data", fallback), fallback);

    const PlatformData saved{false, 2, {"a", "b"}};
    EXPECT_TRUE(data.Set("platform_data", saved));
    // Compares the exact text, so the member order given to the record macro and the names
    // themselves are part of the stored format.
    EXPECT_EQ(store->GetString("platform_data"), R"({"vibration_enabled":false,"volume":2,"items":["a","b"]})");
    EXPECT_EQ(data.Get("platform_data", fallback), saved);

    // Missing members keep their constructor values; unknown ones are ignored.
    store->SetString("platform_data", R"({"volume":7,"added_later":1})");
    // The fallback has vibration off and volume 9, but the result has vibration on: a record that
    // exists is completed from PlatformData's own defaults, not from the caller's fallback.
    EXPECT_EQ(data.Get("platform_data", fallback), (PlatformData{true, 7, {}}));
}

TEST_F(DataStore, MissingEmptyOrNullRecordsGiveTheDefaultQuietly) {
    engine::ConsoleCapture console;
    const PlatformData fallback{false, 1, {}};
    store->SetString("empty", "");
    store->SetString("null", "null");
    for (const char* key : {"absent", "empty", "null"}) {
        EXPECT_EQ(data.Get(key, fallback), fallback) << key;
    }
    EXPECT_TRUE(console.Lines().empty());
    // A null record counts as absent, not damaged, so it stays under its key and no backup is
    // made.
    EXPECT_TRUE(store->HasKey("null"));
}

TEST_F(DataStore, UnreadableRecordIsKeptAsideAndTheDefaultUsed) {
    const PlatformData fallback{false, 1, {}};
    const struct {
        const char* text;
        const char* backupKey;
    } cases[] = {
        {"{\"volume\": 3", "platform_data.corrupt"},  // cut short
        {"[1, 2, 3]", "platform_data.corrupt.2"},     // JSON, but not this record
        {"{\"volume\": \"loud\"}", "platform_data.corrupt.3"},
        {"{\"volume\": 3", "platform_data.corrupt"},  // the same text again reuses its backup
    };
    // The cases share one store and depend on their order. Backups pile up from case to case, so
    // the second and third texts get the suffixes .2 and .3, and the fourth finds its text already
    // kept under the first backup key.
    for (const auto& c : cases) {
        store->SetString("platform_data", c.text);
        // A new capture for each case, so the count of one error below belongs to this read alone.
        engine::ConsoleCapture console;
        EXPECT_EQ(data.Get("platform_data", fallback), fallback) << c.text;
        EXPECT_EQ(store->GetString(c.backupKey), c.text) << c.text;
        // The damaged text is moved, not copied: the original key is gone, so a further read would
        // find nothing and stay quiet.
        EXPECT_FALSE(store->HasKey("platform_data")) << c.text;
        EXPECT_EQ(console.Count(engine::LogLevel::Error), 1u) << c.text;
        EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "\"platform_data\"")) << c.text;
        EXPECT_TRUE(console.Contains(engine::LogLevel::Error, c.backupKey)) << c.text;
    }
    EXPECT_FALSE(store->HasKey("platform_data.corrupt.4"));
    // The owner's next save writes normally.
    EXPECT_TRUE(data.Set("platform_data", fallback));
    EXPECT_EQ(data.Get("platform_data", PlatformData{}), fallback);
}

TEST_F(DataStore, HostileTextsAreKeptAsideAndReportedInOneShortLine) {
    const PlatformData fallback{false, 1, {}};
    // 100,000 nested arrays would exhaust the stack of a parser or destructor that recurses once
    // per level.
    const std::string deep = R"({"items":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    const std::string huge = R"({"volume":")" + std::string(10'000'000, 'x') + R"("})";
    // Adding '\0' as a char keeps the zero byte inside the string. A reader that stopped there
    // would see a valid record with volume 3 and silently drop the rest.
    const std::string nul = std::string(R"({"volume":3})") + '\0' + R"({"volume":4})";
    for (const std::string& text : {deep, huge, nul}) {
        SCOPED_TRACE(text.substr(0, 20));
        store->SetString("platform_data", text);
        engine::ConsoleCapture console;
        EXPECT_EQ(data.Get("platform_data", fallback), fallback);
        EXPECT_EQ(store->GetString("platform_data.corrupt"), text);
        ASSERT_EQ(console.Lines().size(), 1u);
        EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "\"platform_data\""));
        // The message must not quote the whole stored value, which for the second text is over ten
        // million characters.
        EXPECT_LT(console.Lines()[0].text.size(), 300u);
        // Frees the backup key, so the next text lands under the same name instead of getting a
        // numbered suffix.
        store->DeleteKey("platform_data.corrupt");
    }
}

TEST_F(DataStore, PartlyDamagedRecordIsKeptAsideUnderItsKeyAndWhatIsValidIsUsed) {
    const std::string text = R"({"volume":7,"skin":12})";
    store->SetString("audio", text);
    engine::ConsoleCapture console;
    EXPECT_EQ(data.Get("audio", Records::Partial{}).volume, 7);
    EXPECT_EQ(store->GetString("audio.corrupt"), text);
    // Unlike an unreadable record, a partly usable one also stays under its own key, because its
    // valid members are still being served. The backup preserves the damaged member when the owner
    // next saves.
    EXPECT_EQ(store->GetString("audio"), text);
    ASSERT_EQ(console.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Stored record \"audio\" has an unusable \"skin\""));
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "kept aside as \"audio.corrupt\""));
    // Inside a store read the message names the record's key, so the decoder's own name is left
    // out.
    EXPECT_FALSE(console.Contains(engine::LogLevel::Error, "PartialDecoder"));

    // A clean read keeps nothing aside; a decode outside a store read names the decoder.
    store->DeleteKey("audio.corrupt");
    store->SetString("audio", R"({"volume":2})");
    console.Clear();
    EXPECT_EQ(data.Get("audio", Records::Partial{}).volume, 2);
    EXPECT_FALSE(store->HasKey("audio.corrupt"));
    EXPECT_TRUE(console.Lines().empty());
    (void)engine::Json::parse(text).get<Records::Partial>();
    // Without a surrounding store read there is no key to name, so the name passed to Report takes
    // its place.
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Stored record PartialDecoder has an unusable"));
}

TEST_F(DataStore, FailedWriteKeepsTheEarlierRecordAndSaysSo) {
    store->SetString("record", "{\"volume\":4}");
    engine::ConsoleCapture console;
    // The encoder throws, but Set turns that into false and an error line. The old text survives
    // because nothing is written until encoding has succeeded.
    EXPECT_FALSE(data.Set("record", Records::Unwritable{}));
    EXPECT_EQ(store->GetString("record"), "{\"volume\":4}");
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "\"record\""));
}

TEST_F(DataStore, PrefixedKeys) {
    PrefixDataManager prefixed(data, "p_");
    EXPECT_TRUE(prefixed.Set("audio", PlatformData{}));
    EXPECT_TRUE(store->HasKey("p_audio"));
    EXPECT_FALSE(store->HasKey("audio"));
    // The fallback differs from what was saved, so this passes only if the read uses the same
    // prefixed key as the write.
    EXPECT_EQ(prefixed.Get("audio", PlatformData{false, 0, {}}), PlatformData{});
    EXPECT_TRUE(prefixed.Initialize().IsCompleted());
}

TEST(DataStoreOnDisk, EachSetIsCommittedAndSurvivesARestart) {
    const auto folder = testsupport::UniqueTempPath("coresvc-store");
    // Removes whatever may be left at this path, so the test starts without an earlier database.
    std::filesystem::remove_all(folder);
    const auto path = folder / "prefs.db";
    const PlatformData saved{false, 3, {"skin_hero_2"}};
    {
        auto store = engine::PreferenceStore::Open(path);
        JsonDataManager data(*store);
        ASSERT_TRUE(data.Set("platform_data", saved));
        // Another connection sees the record at once: it is committed, not waiting for a save.
        auto reader = engine::PreferenceStore::Open(path);
        // Read while the writing store is still open, so the record cannot have been committed
        // merely by closing it.
        EXPECT_EQ(JsonDataManager(*reader).Get("platform_data", PlatformData{}), saved);
    }
    auto reopened = engine::PreferenceStore::Open(path);
    EXPECT_EQ(JsonDataManager(*reopened).Get("platform_data", PlatformData{}), saved);
    // Closes the database before its folder is deleted, since some platforms refuse to remove a
    // file that is still open.
    reopened.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
