#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace Orvane {

class IEffectManager;
class MultiEffectManager;

// Shorthands over an engine's items by id. Each throws Exception("Invalid booster") when no effect
// of the engine has the id.
struct EffectManagerExtensions {
    // One engine over both (sharing them).
    [[nodiscard]] static std::shared_ptr<MultiEffectManager> Combine(std::shared_ptr<IEffectManager> manager,
                                                                     std::shared_ptr<IEffectManager> other);

    [[nodiscard]] static std::int32_t GetItemCount(IEffectManager& manager, std::string_view id);
    [[nodiscard]] static float GetItemAmount(IEffectManager& manager, std::string_view id);
    [[nodiscard]] static float GetItemDuration(IEffectManager& manager, std::string_view id);
    [[nodiscard]] static bool IsItemEffective(IEffectManager& manager, std::string_view id);
    [[nodiscard]] static float GetItemElapsedDuration(IEffectManager& manager, std::string_view id);
    static void ApplyItem(IEffectManager& manager, std::string_view id, float duration, std::int32_t count = 1,
                          float amount = 0.0f);
    static void StopItem(IEffectManager& manager, std::string_view id, bool all);
};

}  // namespace Orvane
