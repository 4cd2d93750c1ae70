#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Keeps a background listener connected while it lives; destroying or resetting it disconnects.
// Move-only; safe to destroy from inside a listener.
class [[nodiscard]] BackgroundSubscription {
public:
    BackgroundSubscription() = default;
    BackgroundSubscription(BackgroundSubscription&& other) noexcept;
    BackgroundSubscription& operator=(BackgroundSubscription&& other) noexcept;
    BackgroundSubscription(const BackgroundSubscription&) = delete;
    BackgroundSubscription& operator=(const BackgroundSubscription&) = delete;
    ~BackgroundSubscription();

    void Reset() noexcept;
    [[nodiscard]] bool Active() const noexcept { return _id != 0; }

private:
    friend class Application;
    explicit BackgroundSubscription(std::uint64_t id) noexcept : _id(id) {}

    std::uint64_t _id = 0;
};

// What a phone reports about the application itself: going to the background (the window
// minimised here) and returning to the foreground. Main thread only.
class Application {
public:
    [[nodiscard]] static bool IsInBackground() noexcept;

    // Reports a change (the input layer on minimise and restore, scripts and tests). Listeners
    // are called in subscription order with the new state, after it is stored; a repeated state
    // is not reported again. A listener may subscribe or unsubscribe others while called.
    static void SetInBackground(bool inBackground);

    static BackgroundSubscription AddBackgroundListener(std::function<void(bool inBackground)> listener);

    // The frame rate the window's loop paces itself to; 0 or less (the default, -1) leaves it
    // unpaced. Headless runs are never paced.
    [[nodiscard]] static int TargetFrameRate() noexcept;
    static void SetTargetFrameRate(int framesPerSecond) noexcept;

    // Back to the foreground with no listeners and an unpaced loop (test set-up).
    static void Reset();

private:
    friend class BackgroundSubscription;
    static void RemoveListener(std::uint64_t id) noexcept;
};

}  // namespace engine
