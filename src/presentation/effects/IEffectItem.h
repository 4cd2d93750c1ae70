#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/observers/ObserverManager.h"

namespace Orvane {

// What one effect tells its observers. Count events carry the stack count including the stack
// that starts or ends, and the change (+1 or -1).
struct EffectItemObserver {
    std::function<void(std::int32_t count, std::int32_t change)> OnCountChanged;
    std::function<void()> OnBegin;
    std::function<void()> OnEnd;
};

// One effect of an effects engine: its live stacks and their summed amount.
class IEffectItem : public virtual IObserverManager<EffectItemObserver> {
public:
    [[nodiscard]] virtual std::string Id() const = 0;
    // Live stacks.
    [[nodiscard]] virtual std::int32_t Count() const = 0;
    // The sum of the live stacks' amounts.
    [[nodiscard]] virtual float Amount() const = 0;
    // The duration the newest stack was applied with, in seconds; 0 without a stack.
    [[nodiscard]] virtual float Duration() const = 0;
    [[nodiscard]] virtual bool IsEffective() const = 0;
    // Seconds the newest stack has run; 0 without a stack.
    [[nodiscard]] virtual float ElapsedDuration() const = 0;
    // Adds count stacks of duration seconds, each carrying amount; nothing for a count of 0 or less.
    virtual void Apply(float duration, std::int32_t count = 1, float amount = 0.0f) = 0;
    // Ends the oldest stack, or every stack when all is true.
    virtual void Stop(bool all) = 0;
};

}  // namespace Orvane
