/*
 * Turns one seeded generator into key presses, one Step per frame, drawing in a fixed order so
 * that the same seed gives the same keys.
 */
#include "support/SeededKeyPlayer.h"

namespace testsupport {

SeededKeyPlayer::SeededKeyPlayer(std::uint32_t seed, std::span<const engine::Key> directions, int standDraws)
    : _random(seed), _directions(directions), _standDraws(standDraws) {}

void SeededKeyPlayer::Step() {
    if (--_holdFrames <= 0) {
        if (_held) engine::Keyboard::Release(*_held);
        const int count = static_cast<int>(_directions.size());
        // With 8 directions and 2 standDraws the pick is 0 to 9: 0 to 7 press a key, 8 and 9 leave
        // _held empty.
        const int pick = std::uniform_int_distribution<int>(0, count + _standDraws - 1)(_random);
        _held.reset();
        if (pick < count) {
            _held = _directions[static_cast<std::size_t>(pick)];
            engine::Keyboard::Press(*_held);
        }
        _holdFrames = std::uniform_int_distribution<int>(10, 90)(_random);
    }
    // Drawn even while fire is held back, so HoldFire does not shift the later draws.
    const bool fire = std::uniform_int_distribution<int>(0, 3)(_random) == 0;
    if (_quietFrames > 0) --_quietFrames;
    if (fire && _quietFrames == 0) {
        engine::Keyboard::Press(engine::Key::Space);
    } else {
        engine::Keyboard::Release(engine::Key::Space);
    }
}

}  // namespace testsupport
