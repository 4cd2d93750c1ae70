#pragma once

#include <cstddef>

namespace engine {

// The keys the game reads.
enum class Key { A, D, W, S, Left, Right, Up, Down, Space, Count };

// Keyboard state as of the last Input::Poll (the frame's input phase).
class Keyboard {
public:
    // Down now.
    [[nodiscard]] static bool IsHeld(Key key) noexcept;
    // Went down during this frame's poll (a key repeat does not count).
    [[nodiscard]] static bool WasPressed(Key key) noexcept;
    // Went up during this frame's poll.
    [[nodiscard]] static bool WasReleased(Key key) noexcept;

    // State changes, for Input::Poll and tests that drive the keyboard by hand.
    static void BeginFrame() noexcept;  // forgets this frame's presses and releases
    static void Press(Key key) noexcept;
    static void Release(Key key) noexcept;
    static void ReleaseAll() noexcept;  // focus lost: nothing stays held
    static void Reset() noexcept;

private:
    static constexpr std::size_t Index(Key key) noexcept { return static_cast<std::size_t>(key); }
};

}  // namespace engine
