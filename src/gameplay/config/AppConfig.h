#pragma once

namespace App {

// Fixed tuning of the game.
struct AppConfig {
    // Least visible width and height of the level camera, in world units.
    static constexpr float MinCameraWidth = 46.0f;
    static constexpr float MinCameraHeight = 26.0f;
    // Map size in cells.
    static constexpr int MapWidth = 26;
    static constexpr int MapHeight = 26;
    // Half the extent of a tank, which covers 2 by 2 cells.
    static constexpr float TankCellSize = 0.92f;
    // Most enemies alive at once.
    static constexpr int MaxAliveMonster = 4;
};

}  // namespace App
