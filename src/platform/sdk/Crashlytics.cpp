/*
 * Appends single lines to a log file and, through a terminate handler, the message of an uncaught
 * exception. Log and RecordFatal both go through Append, which opens and closes the file per call.
 * The handler writes its line when reporting is on, then passes on to the handler it replaced.
 */
#include "platform/sdk/Crashlytics.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "platform/core/DataFolder.h"

namespace engine {
namespace {

bool g_reportFatal = false;
std::terminate_handler g_previousHandler = nullptr;

std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else {
            line += c;
        }
    }
    return line;
}

void Append(std::string_view text) {
    std::error_code error;
    // The error_code overload does not throw when the folder cannot be made; the open below then
    // fails and the line is dropped.
    std::filesystem::create_directories(Crashlytics::LogPath().parent_path(), error);
    std::ofstream file(Crashlytics::LogPath(), std::ios::app | std::ios::binary);
    if (!file) {
        return;
    }
    file << OneLine(text) << '\n';
    file.flush();
}

[[noreturn]] void ReportAndTerminate() {
    if (g_reportFatal) {
        std::string what = "uncaught exception";
        if (auto current = std::current_exception()) {
            try {
                // Rethrown to learn its type; one not derived from std::exception keeps the
                // general text.
                std::rethrow_exception(current);
            } catch (const std::exception& error) {
                what = std::string("uncaught exception: ") + error.what();
            } catch (...) {
            }
        }
        Crashlytics::RecordFatal(what);
    }
    if (g_previousHandler) {
        g_previousHandler();
    }
    std::abort();
}

}  // namespace

void Crashlytics::Log(std::string_view line) { Append(line); }

void Crashlytics::SetReportUncaughtExceptionsAsFatal(bool enabled) {
    g_reportFatal = enabled;
    // Storing ReportAndTerminate as its own previous handler would make it call itself without
    // end, hence the test. Switching off leaves it installed and just clears the flag.
    if (enabled && std::get_terminate() != &ReportAndTerminate) {
        g_previousHandler = std::set_terminate(&ReportAndTerminate);
    }
}

bool Crashlytics::ReportUncaughtExceptionsAsFatal() { return g_reportFatal; }

void Crashlytics::RecordFatal(std::string_view what) { Append("FATAL " + std::string(what)); }

std::filesystem::path Crashlytics::LogPath() { return DataFolder::Path() / "crash_log.txt"; }

}  // namespace engine
