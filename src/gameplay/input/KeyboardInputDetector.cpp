/*
 * Reads the held keys afresh on each call and stores nothing, so holding Space answers true at
 * every poll.
 */
#include "gameplay/input/KeyboardInputDetector.h"

#include "platform/input/Keyboard.h"

namespace App {

engine::Vector2 KeyboardInputDetector::GetDirection() {
    using engine::Key;
    using engine::Keyboard;
    float x = 0.0f;
    float y = 0.0f;
    if (Keyboard::IsHeld(Key::A) || Keyboard::IsHeld(Key::Left)) x -= 1.0f;
    if (Keyboard::IsHeld(Key::D) || Keyboard::IsHeld(Key::Right)) x += 1.0f;
    if (Keyboard::IsHeld(Key::W) || Keyboard::IsHeld(Key::Up)) y += 1.0f;
    if (Keyboard::IsHeld(Key::S) || Keyboard::IsHeld(Key::Down)) y -= 1.0f;
    // Returning a single axis rules out diagonals: A with W gives (-1, 0), while A, D and W
    // together give (0, 1).
    return x != 0.0f ? engine::Vector2{x, 0.0f} : engine::Vector2{0.0f, y};
}

bool KeyboardInputDetector::IsPressed(ButtonControllerType type) {
    return type == ButtonControllerType::Fire && engine::Keyboard::IsHeld(engine::Key::Space);
}

}  // namespace App
