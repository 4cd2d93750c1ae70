#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/observers/ObserverManager.h"

namespace Orvane {

class IEffectItem;

// What an effects engine tells its observers about any of its effects.
struct EffectManagerObserver {
    std::function<void(IEffectItem& item, std::int32_t count, std::int32_t change)> OnItemCountChanged;
    std::function<void(IEffectItem& item)> OnItemBegin;
    std::function<void(IEffectItem& item)> OnItemEnd;
};

// A set of stacking effects on one clock.
class IEffectManager : public virtual IObserverManager<EffectManagerObserver> {
public:
    // The effect of id, or null when none has it. The item lives as long as its engine.
    [[nodiscard]] virtual IEffectItem* GetItem(std::string_view id) = 0;
    // Ends every stack of every effect.
    virtual void StopAll() = 0;
    // Cancels every pending timer; stacks, amounts and observers stay as they are and nothing is
    // reported.
    virtual void Dispose() = 0;
};

}  // namespace Orvane
