/*
 * Launches the real executable as a child process with a play script, waits for it to end, and
 * judges the run by its exit status, its log and the pictures it saved. Run forks, redirects the
 * child's output into the test folder and reads it back into the log member, so the log is valid
 * only after Run has returned. The fixture makes that folder before a test and removes it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path AssetDir = TANKS_ASSET_DIR;

// The bundled road of the play command, run headless as it runs it: on a fresh data folder,
// from a working folder of its own where the script's screenshots land.
class HeadlessRoad : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("tanks-road-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The overload with an error code reports a failed removal without throwing, so cleaning
        // up does not change the test's verdict.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // Runs the game to its end; answers its exit status, the output in log.
    int Run() {
        // The child changes its working folder before the exec, so the paths of the script and the
        // executable must not depend on the old one. The data folder is relative on purpose and
        // ends up inside the test folder.
        const std::string script = (AssetDir / "levels" / "level_01_play.txt").string();
        const std::vector<std::string> args{TANKS_EXECUTABLE, "--headless", "--frames", "1080", "--seed", "1",
                                            "--data-dir",     "data",       "--input",  script};
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            // This has to come before the log is opened, since run.log is a relative name. The
            // statuses 126 here and 127 after a failed exec tell the two launch faults apart, and
            // _Exit leaves without running the test process's exit handlers in the child.
            if (::chdir(folder.c_str()) != 0) std::_Exit(126);
            std::freopen("run.log", "w", stdout);
            std::freopen("run.log", "a", stderr);
            // The pointers refer to the strings in args, which must stay alive and unchanged until
            // the exec. The closing null is how execv finds the end of the list.
            std::vector<char*> argv;
            for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            std::_Exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::ifstream in(folder / "run.log");
        std::stringstream text;
        text << in.rdbuf();
        log = text.str();
        // A normal exit gives 0 to 255 and a death by signal gives the negative signal number, so
        // a crash cannot be taken for an exit status.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    std::filesystem::path folder;
    std::string log;
};

TEST_F(HeadlessRoad, GoesFromTheSplashThroughLevel1AndThePauseDialogToTheMenuAndBack) {
    ASSERT_EQ(Run(), 0) << log;
    // The road's milestones, in this order.
    const std::vector<std::string> milestones = {
        "screenshot saved to splash.png",
        "level 1 started",
        "screenshot saved to level.png",
        "level 1: pause dialog shown",
        "screenshot saved to pause.png",
        "level 1: pause dialog answered GoToMenu",
        "level 1: back to the menu",
        R"("screen_name","string":"menu_scene")",
        "screenshot saved to menu.png",
        "level 1 started",
        "level 1: pause dialog answered GoToMenu",
        "level 1: back to the menu",
        R"("screen_name","string":"menu_scene")",
    };
    // The search position moves past each match, so a text listed twice, such as the start of
    // level 1, has to occur twice in the log, with the menu in between.
    std::size_t at = 0;
    for (const auto& milestone : milestones) {
        const std::size_t found = log.find(milestone, at);
        ASSERT_NE(found, std::string::npos) << "missing, after what came before: " << milestone << "\n" << log;
        at = found + milestone.size();
    }
    EXPECT_EQ(log.find("[warning] Input script"), std::string::npos) << "every tap found its button\n" << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    // The size floor turns down a picture file with next to nothing in it. A missing file makes
    // file_size throw, which fails the test as well.
    for (const char* shot : {"splash.png", "level.png", "pause.png", "menu.png"})
        EXPECT_GT(std::filesystem::file_size(folder / shot), 1000u) << shot;
}

}  // namespace
