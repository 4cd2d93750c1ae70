/*
 * Keeps three bit sets indexed by Key: what is down now, and what went down or up since the last
 * BeginFrame. Key::Count and anything above it is ignored on writes and reads as false.
 */
#include "platform/input/Keyboard.h"

#include <bitset>

namespace engine {

namespace {

struct KeyState {
    std::bitset<static_cast<std::size_t>(Key::Count)> held, pressed, released;
};

KeyState& State() {
    static KeyState state;
    return state;
}

}  // namespace

bool Keyboard::IsHeld(Key key) noexcept { return key < Key::Count && State().held.test(Index(key)); }
bool Keyboard::WasPressed(Key key) noexcept { return key < Key::Count && State().pressed.test(Index(key)); }
bool Keyboard::WasReleased(Key key) noexcept { return key < Key::Count && State().released.test(Index(key)); }

void Keyboard::BeginFrame() noexcept {
    State().pressed.reset();
    State().released.reset();
}

void Keyboard::Press(Key key) noexcept {
    if (key >= Key::Count) return;
    KeyState& state = State();
    // Held is tested before it is set, so a repeat of a key already down adds no second press.
    if (!state.held.test(Index(key))) state.pressed.set(Index(key));
    state.held.set(Index(key));
}

void Keyboard::Release(Key key) noexcept {
    if (key >= Key::Count) return;
    KeyState& state = State();
    if (state.held.test(Index(key))) state.released.set(Index(key));
    state.held.reset(Index(key));
}

void Keyboard::ReleaseAll() noexcept {
    KeyState& state = State();
    // Merged in rather than assigned, so releases already recorded this frame survive.
    state.released |= state.held;
    state.held.reset();
}

void Keyboard::Reset() noexcept { State() = {}; }

}  // namespace engine
