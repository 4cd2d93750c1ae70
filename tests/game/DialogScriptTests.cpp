#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string output;
    for (const auto& line : lines) output += line + "\n";
    return output;
}

// The game itself, run headless from a first start with a bundled dialog script; answers the
// console's lines and fails the test when the run fails.
std::vector<std::string> RunScript(const std::string& name, int frames) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tanks-dialog-script-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::string script = std::string(TANKS_ASSET_DIR) + "/levels/" + name;
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(TANKS_EXECUTABLE) +
                                "' --headless --seed 1 --frames " + std::to_string(frames) + " --input '" + script +
                                "' --data-dir '" + folder.string() + "' 2>&1";
    std::vector<std::string> lines;
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (pipe == nullptr) return lines;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(line);
    }
    const int status = ::pclose(pipe);
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Joined(lines);
    return lines;
}

// Each line of story, in this order, at the start of a line of its own; no error and no tap that
// missed its button.
void ExpectStory(const std::vector<std::string>& lines, const std::vector<std::string>& story) {
    std::size_t next = 0;
    for (const auto& line : lines) {
        if (next < story.size() && line.rfind(story[next], 0) == 0) ++next;
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[warning] Input script"), std::string::npos) << line;
    }
    EXPECT_EQ(next, story.size()) << "missing \"" << (next < story.size() ? story[next] : "") << "\" in\n"
                                  << Joined(lines);
}

TEST(DialogScript, AHeadlessRunPausesContinuesFailsAndRetries) {
    ExpectStory(RunScript("level_01_dialogs.txt", 1500),
                {
                    "level 1 started: ",
                    "level 1: pause dialog shown",
                    "level 1: pause dialog answered Continue",
                    "level 1 failed (",
                    "level 1: revive dialog shown, 2 more offers after this one",
                    "level 1: revive dialog answered TimeOut",
                    "level 1: failed dialog shown",
                    "level 1: failed dialog answered Retry",
                    "level 1 started: ",
                });
}

// Paused during the stage banner, the level stays still under the pause dialog after the banner
// has gone, Continue while the banner shows leaves it still until the banner has gone, and a
// restart keeps it still while it is left, also when the banner ends meanwhile.
TEST(DialogScript, APauseDuringTheStageBannerHoldsPlayUntilBothHaveGone) {
    const std::vector<std::string> lines = RunScript("level_01_banner_pause.txt", 900);
    // The level's lines only: the order of banner, dialog and play is the point.
    std::vector<std::string> level;
    for (const auto& line : lines) {
        if (line.rfind("level 1", 0) == 0) level.push_back(line);
    }
    const std::vector<std::string> expected = {
        "level 1 started: 10 enemies, 180.0 s",
        "level 1: stage banner shown",
        "level 1: pause dialog shown",
        "level 1: stage banner gone",
        "level 1: pause dialog answered Continue",
        "level 1 in play",
        "level 1: pause dialog shown",
        "level 1: pause dialog answered Restart",
        "level 1 started: 10 enemies, 180.0 s",
        "level 1: stage banner shown",
        "level 1: pause dialog shown",
        "level 1: pause dialog answered Continue",
        "level 1: stage banner gone",
        "level 1 in play",
        "level 1: pause dialog shown",
        "level 1: pause dialog answered Restart",
        "level 1 started: 10 enemies, 180.0 s",
        "level 1: stage banner shown",
        "level 1: pause dialog shown",
        "level 1: pause dialog answered Restart",
        "level 1: stage banner gone",
        "level 1 started: 10 enemies, 180.0 s",
        "level 1: stage banner shown",
    };
    EXPECT_EQ(level, expected) << Joined(lines);
    ExpectStory(lines, {});
}

}  // namespace
