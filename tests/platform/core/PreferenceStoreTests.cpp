/*
 * Tests the SQLite-backed preference store and the choice of the data folder it lives in by
 * default. Most store tests write through one PreferenceStore, close it or end its process, then
 * open the same path again and compare what is read. Work that needs a process of its own runs in
 * a forked child, which reports through its exit status. The data folder and the environment
 * variables behind it are shared by the whole process, so tests that change them set them back.
 */
#include "platform/core/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/DataFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using engine::PreferenceStoreError;

class PreferenceStoreTest : public ::testing::Test {
protected:
    // Removes leftovers but does not create the folder: Open has to make missing folders itself,
    // and tests that place files there first create it on their own.
    void SetUp() override {
        // The process id and the test name together give each test a folder of its own, even with
        // several runs at once.
        _folder = fs::temp_directory_path() / ("tanks-prefs-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path _folder;
};

TEST_F(PreferenceStoreTest, ValuesSurviveClosingAndReopeningInANewFolder) {
    const fs::path path = _folder / "nested" / "deeper" / "prefs.db";
    {
        // The scope closes this store before the path is opened again, so the values below come
        // from disk.
        auto store = PreferenceStore::Open(path);
        EXPECT_TRUE(store->SetString("level_data", R"({"level":3})"));
        EXPECT_TRUE(store->SetString("audio", "first"));
        EXPECT_TRUE(store->SetString("audio", "second"));
        EXPECT_TRUE(store->SetString("empty", ""));
    }
    auto store = PreferenceStore::Open(path);
    EXPECT_EQ(store->GetString("level_data"), R"({"level":3})");
    EXPECT_EQ(store->GetString("audio"), "second");
    // A stored empty string is a value; only a key that was never set gives nullopt.
    EXPECT_EQ(store->GetString("empty"), "");
    EXPECT_EQ(store->GetString("missing"), std::nullopt);
    EXPECT_EQ(store->Path(), path);
}

TEST_F(PreferenceStoreTest, KeysAndValuesAreDataNeverSql) {
    auto store = PreferenceStore::OpenInMemory();
    // The explicit length of 7 keeps the NUL inside the last key. HasKey("nul") below would be
    // true if keys were cut at that byte.
    const std::string keys[] = {"it's", "\"quoted\"", "'; DROP TABLE prefs; --", "naïve ключ",
                                std::string("nul\0key", 7)};
    for (const std::string& key : keys) EXPECT_TRUE(store->SetString(key, key + " value'\""));
    for (const std::string& key : keys) EXPECT_EQ(store->GetString(key), key + " value'\"") << key;
    EXPECT_FALSE(store->HasKey("nul"));
    EXPECT_TRUE(store->HasKey("it's"));
}

TEST_F(PreferenceStoreTest, DeleteKeyAndHasKey) {
    auto store = PreferenceStore::OpenInMemory();
    EXPECT_FALSE(store->HasKey("a"));
    store->SetString("a", "1");
    store->SetString("b", "2");
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_TRUE(store->DeleteKey("a"));
    // True means that the deletion succeeded, not that the key had existed.
    EXPECT_TRUE(store->DeleteKey("never there"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetString("b"), "2");
    // In-memory stores are private to each other.
    EXPECT_FALSE(PreferenceStore::OpenInMemory()->HasKey("b"));
}

TEST_F(PreferenceStoreTest, AKilledProcessLosesNoCommittedWrite) {
    const fs::path path = _folder / "prefs.db";
    // The temporary store closes at the end of this statement, before the fork. An SQLite
    // connection must not be carried into a child process.
    PreferenceStore::Open(path)->SetString("kept", "before");
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = PreferenceStore::Open(path);
        const bool saved = store->SetString("store_manager", "{\"gold\":10}") && store->SetString("kept", "after");
        // This also keeps the child out of the rest of the test and out of TearDown, which would
        // delete the folder the parent still reads.
        std::_Exit(saved ? 0 : 1);  // no destructors, no close: as if killed
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child exited by itself, so this is asserted first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // A clean last close would have removed the log, so finding it shows that the child's writes
    // were left in it. It has to be checked before the store is opened again.
    EXPECT_TRUE(fs::exists(fs::path(path.string() + "-wal")));  // WAL mode
    auto store = PreferenceStore::Open(path);
    // Opening the store recovers the log, so both writes of the child are visible and the older
    // "kept" value is replaced.
    EXPECT_EQ(store->GetString("store_manager"), "{\"gold\":10}");
    EXPECT_EQ(store->GetString("kept"), "after");
}

TEST_F(PreferenceStoreTest, TheLogStaysAFewPagesLongOverManySaves) {
    const fs::path path = _folder / "prefs.db";
    auto store = PreferenceStore::Open(path);
    fs::path wal = path;
    wal += "-wal";
    std::uintmax_t largest = 0;
    std::string last;
    for (int save = 0; save < 500; ++save) {
        // About 12 KiB of records, rewritten one at a time as a playing session does.
        last = std::string(500, static_cast<char>('a' + save % 26));
        ASSERT_TRUE(store->SetString("record_" + std::to_string(save % 24), last));
        std::error_code error;
        // On failure file_size returns the largest possible number; multiplying by !error turns
        // that into 0, so a missing log does not count as a huge one.
        largest = std::max(largest, fs::file_size(wal, error) * !error);
    }
    // 40 pages are 163840 bytes. Each save adds at least one page to the log, so 500 saves would
    // pass 2 million bytes if the log were never started over.
    EXPECT_LE(largest, 40u * 4096u);
    // 499 % 24 is 19, so record_19 was written last and must hold the final text.
    EXPECT_EQ(store->GetString("record_" + std::to_string(499 % 24)), last);
}

TEST_F(PreferenceStoreTest, ADamagedFileIsCopiedAsideAndItsReadableRecordsKept) {
    const fs::path path = _folder / "prefs.db";
    {
        // Closing the store at the end of this scope folds the log into the main file, so the cut
        // below hits a file that holds all five records.
        auto store = PreferenceStore::Open(path);
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(store->SetString("key_" + std::to_string(i), "value " + std::to_string(i)));
    }
    // Cut short by one byte: the last page, the key index, loses the entry written first.
    const std::uintmax_t size = fs::file_size(path);
    fs::resize_file(path, size - 1);
    // Set up before the reopening, because the damage is reported from within Open.
    engine::ConsoleCapture console;
    auto store = PreferenceStore::Open(path);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(store->GetString("key_" + std::to_string(i)), "value " + std::to_string(i)) << i;
    fs::path aside = path;
    aside += ".damaged";
    ASSERT_TRUE(fs::exists(aside));
    // The copy has the shortened size, so it was taken before any repair.
    EXPECT_EQ(fs::file_size(aside), size - 1);
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, aside.string()));
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "the 5 records still readable are in use"));
    // The new file is sound: it opens quietly and keeps new writes.
    EXPECT_TRUE(store->SetString("key_5", "value 5"));
    // The repaired store must close before the path is opened again, and the capture is cleared so
    // that the count below covers only the second opening.
    store.reset();
    console.Clear();
    store = PreferenceStore::Open(path);
    EXPECT_EQ(store->GetString("key_5"), "value 5");
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 0u);
}

TEST_F(PreferenceStoreTest, UnopenableDatabaseThrowsWithThePath) {
    fs::create_directories(_folder);
    const fs::path blocker = _folder / "blocker";
    std::ofstream(blocker) << "a file, not a folder";
    const fs::path notADatabase = _folder / "garbage.db";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // Open reads them.
    std::ofstream(notADatabase) << std::string(4096, 'x');
    // Three ways to fail: a parent that is a file, a file without a database header, and a path
    // that is itself a folder.
    for (const fs::path& path : {blocker / "sub" / "prefs.db", notADatabase, _folder}) {
        try {
            PreferenceStore::Open(path);
            // Reached only if Open returns, since a throw goes straight to the handler.
            ADD_FAILURE() << "expected a failure for " << path;
        } catch (const PreferenceStoreError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
    // The unreadable file is left as it was.
    EXPECT_EQ(fs::file_size(notADatabase), 4096u);
}

// Keeps the two environment variables as they were before each test and puts them back afterwards,
// as they are visible to the whole process. The folder override is cleared as well.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Save("XDG_DATA_HOME", _dataHome);
        Save("HOME", _home);
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", _dataHome);
        Restore("HOME", _home);
        engine::DataFolder::Set({});
    }

private:
    static void Save(const char* name, std::optional<std::string>& slot) {
        // An unset variable leaves the slot empty, so Restore can unset it again instead of
        // setting it to an empty text.
        if (const char* value = std::getenv(name)) slot = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        if (slot)
            ::setenv(name, slot->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> _dataHome;
    std::optional<std::string> _home;
};

TEST_F(DataFolderTest, FollowsXdgThenHomeUnlessOverridden) {
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    // Get follows the environment on each call, so the changes below take effect without a reset.
    // The application folder is appended to the base folder.
    EXPECT_EQ(engine::DataFolder::Get(), fs::path("/data/xdg/tanks"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(engine::DataFolder::Get(), fs::path("/home/player/.local/share/tanks"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(engine::DataFolder::Get(), fs::path("/home/player/.local/share/tanks"));
    // An override is used exactly as given, with nothing appended, and wins over both variables
    // until it is cleared with an empty path.
    engine::DataFolder::Set("/tmp/custom");
    EXPECT_EQ(engine::DataFolder::Get(), fs::path("/tmp/custom"));
    EXPECT_EQ(engine::DataFolder::Path(), fs::path("/tmp/custom"));
    engine::DataFolder::Set({});
    EXPECT_EQ(engine::DataFolder::Get(), fs::path("/home/player/.local/share/tanks"));
}

TEST_F(PreferenceStoreTest, DefaultStoreLivesInTheDataFolderOrFallsBackToMemory) {
    fs::create_directories(_folder);
    const fs::path blocker = _folder / "blocker";
    std::ofstream(blocker) << "not a folder";
    // The fallback is tried in a child, so the store that Default() opens there does not become
    // the one this process gets below.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // A fresh process, so Default() opens here for the first time.
        engine::ConsoleCapture capture;
        engine::DataFolder::Set(blocker / "tanks");
        PreferenceStore& store = PreferenceStore::Default();
        // An empty path marks the store as living in memory; it must still take and return values.
        const bool works = store.SetString("k", "v") && store.GetString("k") == "v" && store.Path().empty();
        const bool logged = capture.Contains(engine::LogLevel::Error, (blocker / "tanks").string());
        // A gtest failure recorded in the child would not reach the parent, so the result travels
        // as the exit code.
        std::_Exit(works && logged ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    engine::DataFolder::Set(_folder / "data");
    // The override has to be in place at this call, because the first use of Default() settles
    // where the store lives.
    PreferenceStore& store = PreferenceStore::Default();
    engine::DataFolder::Set({});
    // Clearing the override has not moved the store that is already open.
    EXPECT_EQ(store.Path(), _folder / "data" / "prefs.db");
    EXPECT_TRUE(store.SetString("platform_data", "{}"));
    // A second connection reads the value while the default store is still open, so the write was
    // committed to the file.
    EXPECT_EQ(PreferenceStore::Open(_folder / "data" / "prefs.db")->GetString("platform_data"), "{}");
}

}  // namespace
