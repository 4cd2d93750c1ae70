#pragma once

// The engine's console log: information, warning and error lines, optionally with a stack trace.
// Text is written as given and is never read as a format string. Tests collect lines with
// ConsoleCapture, which also keeps them off the terminal.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Console {
public:
    // Info goes to stdout, warnings and errors to stderr. withStackTrace appends the caller's
    // native stack below the line (captures record only the flag).
    static void Info(std::string_view text, bool withStackTrace = false);
    static void Warning(std::string_view text, bool withStackTrace = false);
    static void Error(std::string_view text, bool withStackTrace = false);
    static void Write(LogLevel level, std::string_view text, bool withStackTrace = false);
};

struct ConsoleLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    bool withStackTrace = false;
};

// Collects every console line written while it is alive (nested captures all receive them).
// While any capture is alive nothing is printed unless a capture was made with echo = true.
class ConsoleCapture {
public:
    explicit ConsoleCapture(bool echo = false);
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<ConsoleLine>& Lines() const { return _lines; }
    [[nodiscard]] std::size_t Count(LogLevel level) const;
    // True when a line of that level contains fragment.
    [[nodiscard]] bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    friend class Console;
    std::vector<ConsoleLine> _lines;
    bool _echo;
};

}  // namespace engine
