/*
 * Measures real time as differences of SDL's performance counter, divided by its frequency to give
 * seconds. Tick moves the mark that Pace measures from, so Pace belongs after the Tick of the same
 * frame.
 */
#include "platform/device/RunClock.h"

#include <SDL.h>

namespace engine {

bool RunClock::Start(std::string* error) {
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0) return true;
    if (error != nullptr) *error = SDL_GetError();
    return false;
}

void RunClock::Stop() { SDL_Quit(); }

RunClock::RunClock() : _frequency(SDL_GetPerformanceFrequency()), _start(SDL_GetPerformanceCounter()), _last(_start) {}

float RunClock::Tick() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const float delta = static_cast<float>(now - _last) / static_cast<float>(_frequency);
    _last = now;
    return delta;
}

void RunClock::Pace(int targetFrameRate) const {
    if (targetFrameRate <= 0) return;
    const std::uint64_t spent = SDL_GetPerformanceCounter() - _last;
    const std::uint64_t budget = _frequency / static_cast<std::uint64_t>(targetFrameRate);
    // At 1,000,000 counts per second and 50 frames per second the budget is 20,000; with 5,000
    // spent, the delay is 15 ms. Fractions of a millisecond are dropped.
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000 / _frequency));
}

double RunClock::SecondsSinceStart() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - _start) / static_cast<double>(_frequency);
}

}  // namespace engine
