#pragma once

#include <cstdint>
#include <string>

namespace Orvane {

// What one stacking effect is and what happens when one of its stacks starts or ends.
class IEffectItemConfig {
public:
    virtual ~IEffectItemConfig() = default;

    [[nodiscard]] virtual std::string Id() const = 0;
    // The most stacks that may stay alive; one more pushes out the oldest.
    [[nodiscard]] virtual std::int32_t MaxCount() const = 0;
    // A stack started; stackCount includes it (1 for the first), duration in seconds.
    virtual void Begin(std::int32_t stackCount, float duration) = 0;
    // A stack is ending; stackCount still includes it (1 for the last).
    virtual void End(std::int32_t stackCount) = 0;
};

}  // namespace Orvane
