#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Keyboard.h"

namespace App {

// A script of timed input for headless play, one step a line; blank lines and lines starting
// with # are skipped. Times are seconds of game time since the run began.
//   <seconds> <key> down|up     the key one of a d w s left right up down space; keys and
//                               actions in any case
//   <seconds> tap <x> <y>       a press and release at a point, in render-target pixels from the
//                               top-left corner
//   <seconds> tap <name>        the same at the centre of the front-most active interface object
//                               of that name (a warning on the console when there is none)
//   <seconds> background        the application goes to the background
//   <seconds> foreground        and returns
//   <seconds> screenshot <file> the frame last drawn saved as a PNG file (the name ends in .png;
//                               a relative one is taken from the working folder)
// Taps go through the same pointer routing as the mouse and touches.
class InputScript {
public:
    enum class Kind { Key, TapAt, TapNamed, Background, Foreground, Screenshot };

    struct Step {
        float time = 0.0f;
        Kind kind = Kind::Key;
        engine::Key key = engine::Key::Space;
        bool down = true;
        float x = 0.0f;              // TapAt
        float y = 0.0f;              // TapAt
        std::string name;            // TapNamed
        std::filesystem::path file;  // Screenshot
    };

    // Saves the frame last drawn to file (the executable's window); nothing set means the
    // screenshot steps are skipped.
    using ScreenshotTaker = std::function<void(const std::filesystem::path& file)>;

    // Larger scripts are refused: a real one is a few hundred lines.
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t{1} << 20;

    // Answers nullopt with *error naming the file and line of the first fault. Only regular files
    // of at most MaxFileBytes are read; a folder, a pipe or a device is refused unread.
    static std::optional<InputScript> Load(const std::filesystem::path& path, std::string* error);
    static std::optional<InputScript> Parse(const std::string& text, const std::string& name, std::string* error);

    // Runs every step due by time, once each, in script order.
    void Apply(float time, const ScreenshotTaker& screenshot = {});
    [[nodiscard]] bool TakesScreenshots() const;
    [[nodiscard]] bool Finished() const { return _next >= _steps.size(); }
    [[nodiscard]] const std::vector<Step>& Steps() const { return _steps; }

private:
    std::vector<Step> _steps;
    std::size_t _next = 0;
};

}  // namespace App
