#pragma once

// Stand-in of the crash-report SDK: its log is a text file in the data folder, one line per call,
// and, once switched on, an uncaught exception is appended as a fatal line before the process ends.

#include <filesystem>
#include <string_view>

namespace engine {

class Crashlytics {
public:
    // Appends line to the crash log. Line breaks inside it are written as "\n" so that every call
    // stays one line. A log that cannot be opened drops the line (a crash log never stops the game).
    static void Log(std::string_view line);

    // Switches the reporting of uncaught exceptions as fatal on or off (off by default).
    static void SetReportUncaughtExceptionsAsFatal(bool enabled);
    [[nodiscard]] static bool ReportUncaughtExceptionsAsFatal();

    // Appends "FATAL <what>" as the report of an uncaught exception would.
    static void RecordFatal(std::string_view what);

    // DataFolder()/crash_log.txt.
    [[nodiscard]] static std::filesystem::path LogPath();
};

}  // namespace engine
