#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Keyboard.h"

namespace App {

// A script of timed key presses for headless play, one step a line: "<seconds> <key> down|up",
// the key one of a d w s left right up down space; blank lines and lines starting with # are
// skipped. Times are seconds of game time since the run began.
class InputScript {
public:
    struct Step {
        float time = 0.0f;
        engine::Key key = engine::Key::Space;
        bool down = true;
    };

    // Answers nullopt with *error naming the file and line of the first fault.
    static std::optional<InputScript> Load(const std::filesystem::path& path, std::string* error);
    static std::optional<InputScript> Parse(const std::string& text, const std::string& name, std::string* error);

    // Presses and releases the keys of every step due by time, once each, in script order.
    void Apply(float time);
    [[nodiscard]] bool Finished() const { return _next >= _steps.size(); }
    [[nodiscard]] const std::vector<Step>& Steps() const { return _steps; }

private:
    std::vector<Step> _steps;
    std::size_t _next = 0;
};

}  // namespace App
