/*
 * Makes a group of receivers act as one: positions are averaged and a hit is offered to each
 * member. Construction filters nulls first, then gives the same members to the observer base as
 * raw pointers and to _items as owners, so both lists agree.
 */
#include "kit/combat/DamageReceiver.h"

#include <algorithm>

namespace Orvane {

namespace {

std::vector<DamageReceiverPtr> WithoutNulls(std::vector<DamageReceiverPtr> items) {
    std::erase(items, nullptr);
    return items;
}

std::vector<IObserverManager<DamageReceiverObserver>*> Registries(const std::vector<DamageReceiverPtr>& items) {
    std::vector<IObserverManager<DamageReceiverObserver>*> registries;
    registries.reserve(items.size());
    for (const DamageReceiverPtr& item : items) {
        registries.push_back(item.get());
    }
    return registries;
}

}  // namespace

// The extra 0 picks the private constructor, which relies on a list already free of nulls.
MultiDamageReceiver::MultiDamageReceiver(std::vector<DamageReceiverPtr> items)
    : MultiDamageReceiver(WithoutNulls(std::move(items)), 0) {}

// The registries are taken from the list before it moves into _items; the members it points to
// are kept alive by _items.
MultiDamageReceiver::MultiDamageReceiver(std::vector<DamageReceiverPtr> items, int)
    : MultiObserverManager<DamageReceiverObserver>(Registries(items)), _items(std::move(items)) {}

engine::Vector2 MultiDamageReceiver::Position() const {
    if (_items.empty()) {
        return {};
    }
    engine::Vector2 sum;
    for (const DamageReceiverPtr& item : _items) {
        sum += item->Position();
    }
    // Members at (0, 0) and (4, 2) sum to (4, 2) and give (2, 1).
    return sum / static_cast<float>(_items.size());
}

bool MultiDamageReceiver::TakeDamage(IDamageCalculator& calculator) {
    bool taken = false;
    for (const DamageReceiverPtr& item : _items) {
        // The call stands left of || so that it runs even when taken is already true; swapped, the
        // first success would keep later members from being hit.
        taken = item->TakeDamage(calculator) || taken;
    }
    return taken;
}

}  // namespace Orvane
