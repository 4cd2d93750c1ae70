/*
 * Replays timed input from a text file. Load reads the file under a size limit and passes its text
 * to Parse, which makes one Step of each meaningful line and sorts the steps by time. Apply then
 * takes the current time and performs the steps that have come due, moving _next forward so that
 * none is performed twice. Keys go to engine::Keyboard, taps to engine::Input as pointer events,
 * and screenshots to the caller's callback.
 */
#include "game/InputScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Console.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"

#include "platform/core/Json.h"

namespace App {
namespace {

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, so the bytes are taken as
    // unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A word of the script as messages show it: short, with control bytes escaped.
std::string Shown(std::string_view word) {
    // The excerpt comes in double quotes; the script's messages use single ones. Built by appends,
    // since g++ 12 mistakes the concatenation for an overlapping copy in Release builds.
    const std::string quoted = engine::TextExcerpt(word, 40);
    std::string shown = "'";
    // Drops the outer double quotes: an excerpt of five characters, quotes included, keeps the
    // three from index 1. The size test stops the subtraction from wrapping.
    if (quoted.size() >= 2) shown.append(quoted, 1, quoted.size() - 2);
    shown += '\'';
    return shown;
}

// The word is lowered before the search, so a new entry in the table must be in lower case to be
// found.
std::optional<engine::Key> KeyNamed(const std::string& word) {
    const std::string name = Lower(word);
    using engine::Key;
    static const std::pair<const char*, Key> keys[] = {
        {"a", Key::A},         {"d", Key::D},   {"w", Key::W},       {"s", Key::S},         {"left", Key::Left},
        {"right", Key::Right}, {"up", Key::Up}, {"down", Key::Down}, {"space", Key::Space},
    };
    for (const auto& [text, key] : keys) {
        if (name == text) return key;
    }
    return std::nullopt;
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error != nullptr) *error = path.string() + ": " + why;
        return std::nullopt;
    };
    // Opened without blocking and checked on the open file itself, so a pipe, a device or a file
    // swapped in after a check can neither stall the run nor feed it without end.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
    // Closes the descriptor on each return below, the failures included.
    struct Closer {
        int descriptor;
        ~Closer() { ::close(descriptor); }
    } closer{descriptor};
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return fail("is a folder, not an input script");
    if (!S_ISREG(info.st_mode)) return fail("is not a regular file (a pipe or a device); input scripts are files");
    const auto tooLarge = [&] {
        return fail("is larger than " + std::to_string(MaxFileBytes >> 10) + " KiB, the limit for input scripts");
    };
    // Refuses a large file before any of it is read.
    if (static_cast<std::uintmax_t>(info.st_size) > MaxFileBytes) return tooLarge();
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        // A signal can interrupt a read without harm to the file, so the read is simply repeated.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return fail(std::string("could not be read to the end: ") + std::strerror(errno));
        if (count == 0) break;
        // A read may fill just part of the buffer, so count decides how much is taken. The text
        // can pass the limit by at most one buffer before the next check stops it.
        text.append(buffer, static_cast<std::size_t>(count));
        if (text.size() > MaxFileBytes) return tooLarge();  // it grew while being read
    }
    return Parse(text, path.string(), error);
}

// A line is read as a time, then a command or a key name, then the arguments. Commands are tested
// before key names, and each command's branch stores its step and goes on to the next line. The
// first bad line fails the whole script.
std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& name, std::string* error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string first;
        // Blank lines and comments are skipped after they are counted, so number still matches the
        // file. A '#' further along a line does not start a comment.
        if (!(words >> first) || first[0] == '#') continue;
        auto fail = [&](const std::string& why) -> std::optional<InputScript> {
            if (error != nullptr) *error = name + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        Step step;
        try {
            std::size_t used = 0;
            // std::stof stops at the first character it cannot use: "1.5s" gives 1.5 with used at
            // 3 of 4 and is refused below. Text without a number, or one too large such as "1e99",
            // throws instead.
            step.time = std::stof(first, &used);
            if (used != first.size()) return fail("the time " + Shown(first) + " is not a number");
        } catch (const std::exception&) {
            return fail("the time " + Shown(first) + " is not a number");
        }
        // std::stof also accepts "nan" and "inf". A NaN would break the ordering that the sort
        // needs, and an infinite time would not come due at any finite one.
        if (!std::isfinite(step.time) || step.time < 0.0f) return fail("the time must be 0 or more");
        std::string keyName, action, extra;
        if (!(words >> keyName)) return fail("expected '<seconds> <key> down|up'");
        // Like the key names, the other words take any case.
        const std::string command = Lower(keyName);
        if (command == "background" || command == "foreground") {
            if (words >> extra) return fail("unexpected " + Shown(extra));
            step.kind = command == "background" ? Kind::Background : Kind::Foreground;
            script._steps.push_back(step);
            continue;
        }
        if (command == "screenshot") {
            std::string file;
            if (!(words >> file)) return fail("expected '<seconds> screenshot <file>.png'");
            if (words >> extra) return fail("unexpected " + Shown(extra));
            // Just the extension is lowered for this test; the step keeps the file name as
            // written.
            if (Lower(std::filesystem::path(file).extension().string()) != ".png")
                return fail("the screenshot " + Shown(file) + " must be a .png file");
            step.kind = Kind::Screenshot;
            step.file = file;
            script._steps.push_back(step);
            continue;
        }
        if (command == "tap") {
            std::vector<std::string> rest;
            // The words are collected first because their count picks the form: "tap 100 200" is a
            // point and "tap Play" a name. "tap 5" is a name too, since a single word is not tried
            // as a number, and a name with a space in it cannot be written.
            for (std::string word; words >> word;) rest.push_back(word);
            if (rest.empty()) return fail("expected '<seconds> tap <x> <y>' or '<seconds> tap <object name>'");
            // Inside this block the lambda hides the line counter of the same name; fail captured
            // the counter and still reports the right line.
            auto number = [](const std::string& text, float& value) {
                try {
                    std::size_t used = 0;
                    value = std::stof(text, &used);
                    return used == text.size() && std::isfinite(value);
                } catch (const std::exception&) {
                    return false;
                }
            };
            if (rest.size() == 2 && number(rest[0], step.x) && number(rest[1], step.y)) {
                step.kind = Kind::TapAt;
            } else if (rest.size() == 1) {
                step.kind = Kind::TapNamed;
                step.name = rest[0];
            } else {
                return fail("expected '<seconds> tap <x> <y>' or '<seconds> tap <object name>'");
            }
            script._steps.push_back(step);
            continue;
        }
        if (!(words >> action)) return fail("expected '<seconds> <key> down|up'");
        if (words >> extra) return fail("unexpected " + Shown(extra));
        auto key = KeyNamed(keyName);
        if (!key) return fail("unknown key " + Shown(keyName));
        step.key = *key;
        if (const std::string lower = Lower(action); lower == "down")
            step.down = true;
        else if (lower == "up")
            step.down = false;
        else
            return fail("expected down or up, not " + Shown(action));
        script._steps.push_back(step);
    }
    // Lines may stand in any order in the file, but Apply stops at the first step not yet due and
    // so needs rising times. The sort is stable, so a press and a release at the same time keep
    // their order in the file.
    std::stable_sort(script._steps.begin(), script._steps.end(),
                     [](const Step& a, const Step& b) { return a.time < b.time; });
    return script;
}

// Looks at the steps already performed too, so the answer does not change while the script runs.
bool InputScript::TakesScreenshots() const {
    return std::any_of(_steps.begin(), _steps.end(), [](const Step& step) { return step.kind == Kind::Screenshot; });
}

void InputScript::Apply(float time, const ScreenshotTaker& screenshot) {
    // One call may perform several steps: with steps at 0.5, 1 and 2 seconds, a call at 1.2
    // performs the first two and leaves the third. A long frame therefore delays steps but drops
    // none.
    while (_next < _steps.size() && _steps[_next].time <= time) {
        // _next moves on before the step is performed, so a tap that finds no object is not tried
        // again in the next frame.
        const Step& step = _steps[_next++];
        switch (step.kind) {
            case Kind::Key:
                if (step.down)
                    engine::Keyboard::Press(step.key);
                else
                    engine::Keyboard::Release(step.key);
                break;
            case Kind::TapAt:
            case Kind::TapNamed: {
                engine::Vector2 at{step.x, step.y};
                if (step.kind == Kind::TapNamed) {
                    // Looked up when the tap is due, so the object need not exist when the script
                    // is loaded.
                    const auto center = engine::UISystem::FindObjectCenter(step.name);
                    if (!center) {
                        engine::Console::Warning("Input script: no active object named " + Shown(step.name) +
                                                 " to tap");
                        // Leaves the switch, not the loop: the next due step still follows.
                        break;
                    }
                    at = *center;
                }
                // A pointer id of its own, so a tap never mixes with a held mouse button.
                constexpr std::int64_t ScriptPointer = -1;
                // Down and Up are sent together at the same point, so the tap leaves no pointer
                // held.
                engine::Input::InjectPointer({ScriptPointer, engine::PointerPhase::Down, at});
                engine::Input::InjectPointer({ScriptPointer, engine::PointerPhase::Up, at});
                break;
            }
            case Kind::Background:
                engine::Application::SetInBackground(true);
                break;
            case Kind::Foreground:
                engine::Application::SetInBackground(false);
                break;
            case Kind::Screenshot:
                // Without a callback the step is passed over silently.
                if (screenshot) screenshot(step.file);
                break;
        }
    }
}

}  // namespace App
