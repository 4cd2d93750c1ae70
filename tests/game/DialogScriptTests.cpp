#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The game itself, run headless from a first start with the bundled dialog script: its console
// tells the level's story, dialogs and answers included.
TEST(DialogScript, AHeadlessRunPausesContinuesFailsAndRetries) {
    const auto folder = std::filesystem::temp_directory_path() / ("tanks-dialog-script-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::string script = std::string(TANKS_ASSET_DIR) + "/levels/level_01_dialogs.txt";
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(TANKS_EXECUTABLE) +
                                "' --headless --seed 1 --frames 1500 --input '" + script + "' --data-dir '" +
                                folder.string() + "' 2>&1";
    std::vector<std::string> lines;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(line);
    }
    const int status = ::pclose(pipe);
    std::filesystem::remove_all(folder);
    std::string output;
    for (const auto& line : lines) output += line + "\n";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    // These lines, in this order, each at the start of a line of its own.
    const std::vector<std::string> story = {
        "level 1 started: ",
        "level 1: pause dialog shown",
        "level 1: pause dialog answered Continue",
        "level 1 failed (",
        "level 1: revive dialog shown, 2 more offers after this one",
        "level 1: revive dialog answered TimeOut",
        "level 1: failed dialog shown",
        "level 1: failed dialog answered Retry",
        "level 1 started: ",
    };
    std::size_t next = 0;
    for (const auto& line : lines) {
        if (next < story.size() && line.rfind(story[next], 0) == 0) ++next;
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    }
    EXPECT_EQ(next, story.size()) << "missing \"" << (next < story.size() ? story[next] : "") << "\" in\n" << output;
}

}  // namespace
