#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <span>

#include "platform/input/Keyboard.h"

namespace testsupport {

// Holds one random direction key for a random while, or stands still, and fires in bursts, all
// drawn from one seed so that a run replays key for key.
class SeededKeyPlayer {
public:
    // standDraws: how many draws besides one per direction mean standing still for a while.
    SeededKeyPlayer(std::uint32_t seed, std::span<const engine::Key> directions, int standDraws);

    // No shot for the next frames: the start cell is beside the base's one-block wall, and a
    // level lost to its own fire in its first second tells little.
    void HoldFire(int frames) { _quietFrames = frames; }

    // Presses and releases this frame's keys.
    void Step();

private:
    std::mt19937 _random;
    std::span<const engine::Key> _directions;
    int _standDraws;
    std::optional<engine::Key> _held;
    int _holdFrames = 0;
    int _quietFrames = 0;
};

}  // namespace testsupport
