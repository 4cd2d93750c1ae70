#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

// The game executable's options.
struct CommandLine {
    bool headless = false;
    std::optional<int> frames;          // stop after this many frames
    std::filesystem::path screenshot;   // PNG of the last frame, when set
    std::filesystem::path dataDir;      // the player's data folder, when overridden
    std::optional<std::uint32_t> seed;  // fixes the random generator
    std::filesystem::path input;        // a script of timed key presses, when set
    bool help = false;

    // Parses argv; answers nullopt with *error set for an unknown option or a bad value.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments, std::string* error);
    static const char* Usage();
};

}  // namespace App
