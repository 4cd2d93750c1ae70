/*
 * Checks that saved progress survives a hard kill by running the real executable twice on one data
 * folder. A prepared level record and a script take the first run through the menu into a level
 * while the test polls the preference database from outside; it then kills the process and
 * compares the stored records. The second run must end normally and leave the same records as they
 * were. Both runs append to one log in the test folder.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/PreferenceStore.h"

namespace {

// The game run as a separate process, killed outright during play and started again: what it
// saved before the kill is what the next run finds.
class KillRestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("tanks-kill-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // Starts the game headless on the data folder; answers its process id.
    pid_t Start(const std::vector<std::string>& extra) const {
        std::vector<std::string> args{TANKS_EXECUTABLE, "--headless", "--seed", "1", "--data-dir", folder.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            const std::string log = (folder / "run.log").string();
            std::freopen(log.c_str(), "a", stdout);
            std::freopen(log.c_str(), "a", stderr);
            std::vector<char*> argv;
            for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            std::_Exit(127);
        }
        // Reached in the parent alone, as the child has either become the game or left with 127. A
        // failed fork comes back as -1, which must not be passed on to kill or Wait.
        return pid;
    }

    // Collects the ended child so that it does not stay a zombie. An exit gives its status and a
    // signal its negative number, so a killed game gives -SIGKILL.
    static int Wait(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    // The stored text under key, read without disturbing the running game.
    std::optional<std::string> Read(const std::string& key) const {
        sqlite3* db = nullptr;
        std::optional<std::string> value;
        // Opening read-only neither creates the database nor changes it. Before the game or the
        // test has made the file, this fails and the answer is empty.
        if (sqlite3_open_v2((folder / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            // The game may hold a lock at this moment. The read waits up to about 200 ms for it
            // and then comes back empty, which a polling caller can treat as not there yet.
            sqlite3_busy_timeout(db, 200);
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &statement, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(statement) == SQLITE_ROW) {
                    // A stored NULL gives a null pointer here, and building a string from that is
                    // undefined, so it counts as no value.
                    if (const auto* text = sqlite3_column_text(statement, 0))
                        value = std::string(reinterpret_cast<const char*>(text));
                }
            }
            // Finalizing comes before closing because sqlite3_close refuses a connection with open
            // statements. A failed prepare leaves a null statement, which finalize accepts.
            sqlite3_finalize(statement);
        }
        // Outside the condition because SQLite usually hands out a connection even when opening
        // fails, and that one has to be closed too.
        sqlite3_close(db);
        return value;
    }

    bool Has(const std::string& key, const std::string& part) const {
        const auto text = Read(key);
        return text && text->find(part) != std::string::npos;
    }

    std::filesystem::path folder;
};

TEST_F(KillRestartTest, AKillDuringPlayLosesNothingThatWasSaved) {
    {
        // The record makes this a later run, so the game opens the menu whose buttons the script
        // taps. The block closes the store before the game opens the same file.
        auto store = engine::PreferenceStore::Open(folder / "prefs.db");
        store->SetString("level_data", R"({"currentLevel":2,"currentLevelId":3})");
    }
    // Free gold for an ad (closed by itself headless), music off in the settings, then play.
    std::ofstream(folder / "road.txt") << "2.0 tap AdsButton\n"
                                          "12.0 tap SettingsButton\n"
                                          "12.8 tap MusicButton\n"
                                          "13.6 tap CloseButton\n"
                                          "14.6 tap PlayButton\n"
                                          "16.0 up down\n"
                                          "16.5 space down\n";
    // The frame count is far more than the script needs, so the game should still be running when
    // the kill comes.
    const pid_t game = Start({"--frames", "200000", "--input", (folder / "road.txt").string()});
    ASSERT_GT(game, 0);
    bool playing = false;
    // Up to 1200 waits of 100 ms, at least two minutes in all. The id was stored as 3, so seeing 4
    // means that the start of a level has reached the disk.
    for (int i = 0; i < 1200 && !playing; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        playing = Has("level_data", "\"currentLevelId\":4");
    }
    // A short wait moves the kill from the moment of the save into play itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(game, SIGKILL);
    // The game is killed and collected before the check on playing, so a level that never started
    // does not leave a process running.
    EXPECT_EQ(Wait(game), -SIGKILL);
    ASSERT_TRUE(playing) << "the level never started; run log in " << folder;

    const auto gold = Read("store_manager");
    const auto audio = Read("audio");
    const auto level = Read("level_data");
    ASSERT_TRUE(gold && audio && level);
    EXPECT_NE(gold->find("\"gold\":600"), std::string::npos) << *gold;
    EXPECT_NE(audio->find("\"music_enabled\":false"), std::string::npos) << *audio;
    // The whole text is compared: the start raised the id from 3 to 4, while the level stays at 2
    // because the killed one was not completed.
    EXPECT_EQ(*level, R"({"currentLevel":2,"currentLevelId":4})");

    // The next run opens the menu over the same records and changes none of them.
    const pid_t again = Start({"--frames", "240"});
    // This run has a small frame limit and no script, so it has to end by itself with status 0.
    EXPECT_EQ(Wait(again), 0);
    EXPECT_EQ(Read("store_manager"), gold);
    EXPECT_EQ(Read("audio"), audio);
    EXPECT_EQ(Read("level_data"), level);
}

}  // namespace
