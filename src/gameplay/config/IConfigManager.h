#pragma once

#include <string_view>
#include <vector>

#include "core/common/OrderedMap.h"
#include "gameplay/contracts/BoosterType.h"

namespace App {

// The gameplay tuning of the whole game. A service of each level locator.
//
// Each dictionary is built on its first read and the same one is returned by every later read,
// in the order listed beside it; it lives as long as the manager.
class IConfigManager {
public:
    using ServiceInterface = IConfigManager;
    static constexpr std::string_view ServiceName = "App.IConfigManager";

    virtual ~IConfigManager() = default;

    [[nodiscard]] virtual float MinTimeStep() const = 0;
    [[nodiscard]] virtual float MaxTimeStep() const = 0;
    // Cells per second.
    [[nodiscard]] virtual float BaseMovementSpeed() const = 0;
    [[nodiscard]] virtual float MonsterMovementSpeed() const = 0;
    [[nodiscard]] virtual float BombExplosionTimeOut() const = 0;
    // Heart, Damage.
    [[nodiscard]] virtual const OrderedMap<BoosterType, int>& BaseBoosters() const = 0;
    // Fire, Bomb, Shield, Skate.
    [[nodiscard]] virtual const OrderedMap<BoosterType, int>& InitialNormalModeBoosters() const = 0;
    // Fire, Bomb, Shield, Skate.
    [[nodiscard]] virtual const OrderedMap<BoosterType, int>& InitialBossModeBoosters() const = 0;
    // Chance from 0 to 1 that a block allowed to drop pickups drops one.
    [[nodiscard]] virtual float BoosterDropRate() const = 0;
    // From 0 to 1.
    [[nodiscard]] virtual float EggDropRate() const = 0;
    [[nodiscard]] virtual float BonusMovementSpeed() const = 0;
    // Weights of a dropped pickup's kind: Fire, Bomb, Skate, Shield, Heart, Clock, Skull,
    // ThroughSoftBlock, ThroughBomb, Damage.
    [[nodiscard]] virtual const OrderedMap<BoosterType, float>& BoosterDropRates() const = 0;
    // Bomb, Skate, Shield, Fire, Skull.
    [[nodiscard]] virtual const OrderedMap<BoosterType, float>& BoosterDropRatesPvP() const = 0;
    // Stack caps: Fire, Bomb, Skate.
    [[nodiscard]] virtual const OrderedMap<BoosterType, int>& BoosterLimits() const = 0;
    // Seconds.
    [[nodiscard]] virtual float ShieldDuration() const = 0;
    // One gain per upgrade level.
    [[nodiscard]] virtual const std::vector<int>& UpgradeAttackGains() const = 0;
    [[nodiscard]] virtual const std::vector<int>& UpgradeHpGains() const = 0;
    [[nodiscard]] virtual const std::vector<float>& UpgradeMoveSpeedGains() const = 0;
};

}  // namespace App
