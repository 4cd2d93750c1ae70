#pragma once

#include <cstdint>

namespace Orvane {

// A process-wide lock raised while a full-screen ad covers the game; every other full-screen
// request is refused meanwhile.
class IBackgroundManager {
public:
    virtual ~IBackgroundManager() = default;

    [[nodiscard]] virtual bool IsLocked() const = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// The counting lock. The counter is not clamped: an Unlock without its Lock drives it below 0,
// so every caller pairs its calls (see BackgroundLock).
class BackgroundManager final : public IBackgroundManager {
public:
    // The one lock of the process, made on first use and kept to the end.
    static IBackgroundManager& Instance();

    [[nodiscard]] bool IsLocked() const override { return _counter > 0; }
    void Lock() override { ++_counter; }
    void Unlock() override { --_counter; }

    // The editor's variant: never locked. Not used by the game.
    class EditorBackgroundManager final : public IBackgroundManager {
    public:
        [[nodiscard]] bool IsLocked() const override { return false; }
        void Lock() override {}
        void Unlock() override {}
    };

private:
    std::int32_t _counter = 0;
};

}  // namespace Orvane
