#pragma once

#include <memory>
#include <vector>

#include "kit/combat/DamageCalculator.h"

namespace Orvane {

class IDamageReceiver;

// Deals damage to a receiver; the receiver decides whether it takes it.
class IDamageDealer {
public:
    virtual ~IDamageDealer() = default;

    virtual void Handle(IDamageReceiver& receiver) = 0;
};

using DamageDealerPtr = std::shared_ptr<IDamageDealer>;

// Hands its calculator to the receiver; whether the receiver took the hit is not reported.
class DamageDealer final : public IDamageDealer {
public:
    // Throws std::invalid_argument for a null calculator.
    explicit DamageDealer(DamageCalculatorPtr calculator);

    void Handle(IDamageReceiver& receiver) override;

private:
    DamageCalculatorPtr _calculator;
};

// Lets each dealer handle the same receiver, in order (null dealers are dropped).
class MultiDamageDealer final : public IDamageDealer {
public:
    explicit MultiDamageDealer(std::vector<DamageDealerPtr> items);

    void Handle(IDamageReceiver& receiver) override;

private:
    std::vector<DamageDealerPtr> _items;
};

}  // namespace Orvane
