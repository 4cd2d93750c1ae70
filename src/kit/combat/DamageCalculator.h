#pragma once

#include <memory>
#include <string>

#include "kit/combat/DamageInfo.h"

namespace Orvane {

class IStatsItem;

// Produces one hit each time it is asked. Calculators read their stats anew at every call, so a
// stat that changes between two hits changes the second.
class IDamageCalculator {
public:
    virtual ~IDamageCalculator() = default;

    [[nodiscard]] virtual DamageInfo Calculate() = 0;
};

using DamageCalculatorPtr = std::shared_ptr<IDamageCalculator>;

// Attack damage, critical with the probability of the critical-rate stat (one draw of
// engine::Random per call: critical when the draw in [0, 1] is below the rate), then multiplied
// by the critical-damage stat. The stats are not owned and must outlive the calculator.
class DirectDamageCalculator final : public IDamageCalculator {
public:
    DirectDamageCalculator(const IStatsItem& attackDamageStats, const IStatsItem& criticalRateStats,
                           const IStatsItem& criticalDamageStats, std::string id);

    [[nodiscard]] DamageInfo Calculate() override;

private:
    const IStatsItem* _attackDamageStats;
    const IStatsItem* _criticalRateStats;
    const IStatsItem* _criticalDamageStats;
    std::string _id;
};

// The inner hit with its amount multiplied.
class MultiplierDamageCalculator final : public IDamageCalculator {
public:
    MultiplierDamageCalculator(DamageCalculatorPtr calculator, float multiplier);

    [[nodiscard]] DamageInfo Calculate() override;

private:
    DamageCalculatorPtr _calculator;
    float _multiplier;
};

// The inner hit with its duration replaced.
class DurationDamageCalculator final : public IDamageCalculator {
public:
    DurationDamageCalculator(DamageCalculatorPtr calculator, float duration);

    [[nodiscard]] DamageInfo Calculate() override;

private:
    DamageCalculatorPtr _calculator;
    float _duration;
};

// Wrappers compose from the inside out: WithDuration(WithMultiplier(direct, 2), 3) deals the
// direct amount times 2 for 3 seconds.
struct DamageCalculatorExtensions {
    [[nodiscard]] static DamageCalculatorPtr WithMultiplier(DamageCalculatorPtr calculator, float multiplier);
    [[nodiscard]] static DamageCalculatorPtr WithDuration(DamageCalculatorPtr calculator, float duration);
};

}  // namespace Orvane
