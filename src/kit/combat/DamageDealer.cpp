/*
 * Turns a dealer's Handle into TakeDamage calls on the receiver, either directly with one
 * calculator or by passing the receiver through a list of dealers.
 */
#include "kit/combat/DamageDealer.h"

#include <algorithm>
#include <stdexcept>

#include "kit/combat/DamageReceiver.h"

namespace Orvane {

DamageDealer::DamageDealer(DamageCalculatorPtr calculator) : _calculator(std::move(calculator)) {
    if (!_calculator) {
        throw std::invalid_argument("DamageDealer: the calculator is null");
    }
}

void DamageDealer::Handle(IDamageReceiver& receiver) { (void)receiver.TakeDamage(*_calculator); }

MultiDamageDealer::MultiDamageDealer(std::vector<DamageDealerPtr> items) : _items(std::move(items)) {
    // Handle dereferences the items unchecked, so nulls must go here.
    std::erase(_items, nullptr);
}

void MultiDamageDealer::Handle(IDamageReceiver& receiver) {
    for (const DamageDealerPtr& item : _items) {
        item->Handle(receiver);
    }
}

}  // namespace Orvane
