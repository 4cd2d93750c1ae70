/*
 * Turns the argument list into a CommandLine in one pass from left to right and stops at the first
 * fault. Options that take a value fetch it through one helper that also moves the loop index on,
 * so the value is not read again as an option. The list must start after the program name, since
 * its first entry is parsed like the rest. A repeated option overwrites its earlier value.
 */
#include "game/CommandLine.h"

#include <charconv>

namespace App {

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments, std::string* error) {
    CommandLine line;
    auto fail = [&](std::string message) -> std::optional<CommandLine> {
        if (error != nullptr) *error = std::move(message);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // The next argument, unless it is missing or is itself an option: "--data-dir --headless"
        // lacks its folder rather than naming one "--headless".
        auto value = [&]() -> const std::string* {
            // One dash is not enough to be an option here: "-5" passes as a value and is left to
            // the number checks below.
            if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) return nullptr;
            return &arguments[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later in the list still fails the call.
            line.help = true;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--frames") {
            const std::string* text = value();
            if (text == nullptr) return fail("--frames needs a number of frames");
            int frames = 0;
            auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), frames);
            // The number must use up the whole text: "60x" reads 60 but stops early and fails.
            // Empty text and a number too large for int fail through ec.
            if (ec != std::errc() || end != text->data() + text->size() || frames <= 0)
                return fail("--frames needs a positive whole number, not '" + *text + "'");
            line.frames = frames;
        } else if (arg == "--screenshot") {
            const std::string* text = value();
            if (text == nullptr || text->empty()) return fail("--screenshot needs a file name");
            line.screenshot = *text;
        } else if (arg == "--seed") {
            const std::string* text = value();
            if (text == nullptr) return fail("--seed needs a number");
            std::uint32_t seed = 0;
            auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), seed);
            // For an unsigned type from_chars takes no minus sign, so "-1" fails instead of
            // wrapping around. 0 is a valid seed, which the optional keeps apart from no seed.
            if (ec != std::errc() || end != text->data() + text->size())
                return fail("--seed needs a whole number from 0 to 4294967295, not '" + *text + "'");
            line.seed = seed;
        } else if (arg == "--input") {
            const std::string* text = value();
            if (text == nullptr || text->empty()) return fail("--input needs a script file");
            line.input = *text;
        } else if (arg == "--data-dir") {
            const std::string* text = value();
            if (text == nullptr || text->empty()) return fail("--data-dir needs a folder");
            line.dataDir = *text;
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    return line;
}

const char* CommandLine::Usage() {
    return "usage: tanks [--headless] [--frames N] [--screenshot FILE.png] [--data-dir DIR] [--seed N]\n"
           "             [--input FILE] [--help]\n"
           "  --headless         draw in software without a window (also when no display is reachable),\n"
           "                     silent unless SDL_AUDIODRIVER names a sound driver\n"
           "  --frames N         stop after N frames (headless default: 60)\n"
           "  --screenshot FILE  save the last frame as a PNG\n"
           "  --data-dir DIR     keep the player's data in DIR (default $XDG_DATA_HOME/tanks)\n"
           "  --seed N           fix the random generator\n"
           "  --input FILE       replay a script of timed key presses: lines '<seconds> <key> down|up'\n";
}

}  // namespace App
