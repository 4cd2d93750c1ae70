/*
 * Sends each console line to the live captures and, unless they suppress it, to the terminal.
 * Captures add themselves to a shared list when constructed and leave it when destroyed; Write
 * walks that list first and then decides whether to print.
 */
#include "platform/core/Console.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// Holds plain pointers and owns nothing. Captures are neither copyable nor movable, so an address
// stays valid until the destructor removes it.
std::vector<ConsoleCapture*>& Captures() {
    static std::vector<ConsoleCapture*> captures;
    return captures;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}

std::string NativeStackTrace() {
    void* frames[48];
    const int count = backtrace(frames, 48);
    std::string trace;
    char** symbols = backtrace_symbols(frames, count);
    if (symbols == nullptr) return trace;
    // Skip this helper and Console::Write.
    for (int i = 2; i < count; ++i) {
        trace += "\n  at ";
        trace += symbols[i];
    }
    // backtrace_symbols returns one allocated block that includes the strings, so a single free
    // releases it all.
    std::free(symbols);
    return trace;
}

}  // namespace

void Console::Info(std::string_view text, bool withStackTrace) { Write(LogLevel::Info, text, withStackTrace); }
void Console::Warning(std::string_view text, bool withStackTrace) { Write(LogLevel::Warning, text, withStackTrace); }
void Console::Error(std::string_view text, bool withStackTrace) { Write(LogLevel::Error, text, withStackTrace); }

void Console::Write(LogLevel level, std::string_view text, bool withStackTrace) {
    // With no capture the line is printed. Otherwise one echoing capture is enough: of two
    // captures where one echoes, both record the line and it is printed once.
    bool print = true;
    auto& captures = Captures();
    if (!captures.empty()) {
        print = false;
        for (ConsoleCapture* capture : captures) {
            // The text is copied because the view may not outlive the call.
            capture->_lines.push_back(ConsoleLine{level, std::string(text), withStackTrace});
            print = print || capture->_echo;
        }
    }
    if (!print) return;
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    // fwrite with an explicit length: the text may hold '%' or NUL and is never a format.
    std::fprintf(out, "[%s] ", LevelName(level));
    std::fwrite(text.data(), 1, text.size(), out);
    // The trace is gathered only for lines that are printed, so captured lines without echo skip
    // its cost.
    if (withStackTrace) {
        const std::string trace = NativeStackTrace();
        std::fwrite(trace.data(), 1, trace.size(), out);
    }
    std::fputc('\n', out);
    // Flushed at once so the line is not lost in the buffer if the program then crashes.
    std::fflush(out);
}

ConsoleCapture::ConsoleCapture(bool echo) : _echo(echo) { Captures().push_back(this); }

ConsoleCapture::~ConsoleCapture() {
    auto& captures = Captures();
    // Removal is by address, so captures may end in a different order from the one they began in.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::size_t ConsoleCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(_lines.begin(), _lines.end(), [level](const ConsoleLine& line) { return line.level == level; }));
}

// The search is case-sensitive, and an empty fragment matches any line of the level.
bool ConsoleCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const ConsoleLine& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

}  // namespace engine
