#pragma once

namespace App {

// Masks and costs of the path-cost matrix. Every cell has a ground entry; blocks add wall entries
// and a falling block marks its landing cell. The bomb mask and costs have no user yet.
struct PhysicsConfig {
    static constexpr int GroundMask = 2;
    static constexpr int BlockMask = 4;
    static constexpr int BombMask = 8;
    static constexpr float GroundCost = 1.0f;
    static constexpr float WallCost = 0.0f;
    static constexpr float PossibleFallBlockCost = 90.0f;
    static constexpr float BomFireCost = 100.0f;
    static constexpr float PossibleBeBomFireCost = 20.0f;
    static constexpr float NewBombCost = 40.0f;
};

}  // namespace App
