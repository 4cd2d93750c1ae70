/*
 * Computes hits as a chain: a direct calculator rolls the base hit from live stats, and wrappers
 * call their inner calculator and rebuild its result with one value changed. Each Calculate on the
 * outermost wrapper therefore makes one fresh roll at the core.
 */
#include "kit/combat/DamageCalculator.h"

#include <stdexcept>

#include "kit/combat/IStatsItem.h"
#include "platform/core/Random.h"

namespace Orvane {

namespace {

// Checks the pointer inside the initializer list, so a wrapper with a null inner calculator is
// never constructed and Calculate can dereference it untested.
DamageCalculatorPtr Required(DamageCalculatorPtr calculator, const char* who) {
    if (!calculator) {
        throw std::invalid_argument(std::string(who) + ": the inner calculator is null");
    }
    return calculator;
}

}  // namespace

DirectDamageCalculator::DirectDamageCalculator(const IStatsItem& attackDamageStats, const IStatsItem& criticalRateStats,
                                               const IStatsItem& criticalDamageStats, std::string id)
    : _attackDamageStats(&attackDamageStats),
      _criticalRateStats(&criticalRateStats),
      _criticalDamageStats(&criticalDamageStats),
      _id(std::move(id)) {}

DamageInfo DirectDamageCalculator::Calculate() {
    float amount = _attackDamageStats->Value();
    // The comparison is strict, so a rate of 0 never gives a critical hit.
    const bool critical = engine::Random::Value() < _criticalRateStats->Value();
    if (critical) {
        // Attack 10 with critical damage 1.5 gives 15.
        amount *= _criticalDamageStats->Value();
    }
    return DamageInfo(_id, critical, amount, 0.0f);
}

MultiplierDamageCalculator::MultiplierDamageCalculator(DamageCalculatorPtr calculator, float multiplier)
    : _calculator(Required(std::move(calculator), "MultiplierDamageCalculator")), _multiplier(multiplier) {}

DamageInfo MultiplierDamageCalculator::Calculate() {
    const DamageInfo inner = _calculator->Calculate();
    // The inner amount already includes any critical bonus: 15 with multiplier 2 becomes 30, still
    // marked critical.
    return DamageInfo(inner.Id(), inner.IsCritical(), inner.Amount() * _multiplier, inner.Duration());
}

DurationDamageCalculator::DurationDamageCalculator(DamageCalculatorPtr calculator, float duration)
    : _calculator(Required(std::move(calculator), "DurationDamageCalculator")), _duration(duration) {}

DamageInfo DurationDamageCalculator::Calculate() {
    const DamageInfo inner = _calculator->Calculate();
    // Replaces the duration rather than adding to it, so with nested duration wrappers the
    // outermost one wins.
    return DamageInfo(inner.Id(), inner.IsCritical(), inner.Amount(), _duration);
}

DamageCalculatorPtr DamageCalculatorExtensions::WithMultiplier(DamageCalculatorPtr calculator, float multiplier) {
    // A null calculator makes the constructor throw std::invalid_argument, which passes through to
    // the caller.
    return std::make_shared<MultiplierDamageCalculator>(std::move(calculator), multiplier);
}

DamageCalculatorPtr DamageCalculatorExtensions::WithDuration(DamageCalculatorPtr calculator, float duration) {
    return std::make_shared<DurationDamageCalculator>(std::move(calculator), duration);
}

}  // namespace Orvane
