#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/observers/MultiObserverManager.h"
#include "core/observers/ObserverManager.h"
#include "platform/core/Vector.h"

namespace Orvane {

class IDamageCalculator;

// Observer record of a damage receiver. What the amount and the flag carry is up to the receiver
// that raises it (none of the kit's receivers does).
struct DamageReceiverObserver {
    std::function<void(float amount, bool isCritical)> OnDamageTaken;
};

// Something that can be hit. The receiver, not the dealer, calls the calculator, so a receiver
// that refuses a hit never draws one.
class IDamageReceiver : public virtual IObserverManager<DamageReceiverObserver> {
public:
    [[nodiscard]] virtual engine::Vector2 Position() const = 0;
    // Whether the damage was taken.
    virtual bool TakeDamage(IDamageCalculator& calculator) = 0;
};

using DamageReceiverPtr = std::shared_ptr<IDamageReceiver>;

// Receives for several receivers at once. Observers register with every member and one handle
// ends all those registrations; dispatches go to each member in order.
class MultiDamageReceiver final : public IDamageReceiver, public MultiObserverManager<DamageReceiverObserver> {
public:
    using MultiObserverManager<DamageReceiverObserver>::AddObserver;
    using MultiObserverManager<DamageReceiverObserver>::DispatchEvent;

    // Null members are dropped.
    explicit MultiDamageReceiver(std::vector<DamageReceiverPtr> items);

    // The mean of the members' positions; (0, 0) without members.
    [[nodiscard]] engine::Vector2 Position() const override;
    // Hands the calculator to every member in order, without stopping early; true when at least
    // one took the damage.
    bool TakeDamage(IDamageCalculator& calculator) override;

private:
    MultiDamageReceiver(std::vector<DamageReceiverPtr> items, int);

    std::vector<DamageReceiverPtr> _items;
};

// Takes nothing: answers false without calling the calculator; stands at (0, 0).
class NullDamageReceiver final : public IDamageReceiver, public ObserverManager<DamageReceiverObserver> {
public:
    using ObserverManager<DamageReceiverObserver>::AddObserver;
    using ObserverManager<DamageReceiverObserver>::DispatchEvent;

    [[nodiscard]] engine::Vector2 Position() const override { return {}; }
    bool TakeDamage(IDamageCalculator&) override { return false; }
};

}  // namespace Orvane
