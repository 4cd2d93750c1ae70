#pragma once

// The real-time clock of the executable's frame loop, over the platform library's
// high-resolution counter, and the pacing of a windowed loop to a target frame rate. Start()
// brings up the library's event and timer parts for the process (before any window opens) and
// Stop() shuts the whole library down once everything that used it is gone. Main thread only.

#include <cstdint>
#include <string>

namespace engine {

class RunClock {
public:
    // False, with the library's reason in error, when it cannot start.
    static bool Start(std::string* error);
    // After the last window, sound and font are released.
    static void Stop();

    // Counts from now.
    RunClock();

    // Seconds since the previous Tick (since construction for the first).
    float Tick();
    // Sleeps what is left of one frame at targetFrameRate frames per second since the last Tick;
    // returns at once when the frame already took longer or targetFrameRate is 0 or less.
    void Pace(int targetFrameRate) const;
    // Seconds since construction.
    [[nodiscard]] double SecondsSinceStart() const;

private:
    std::uint64_t _frequency;
    std::uint64_t _start;
    std::uint64_t _last;
};

}  // namespace engine
