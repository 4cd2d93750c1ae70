/*
 * Forwards calls made by effect id to the matching item of a manager. Every shorthand except
 * Combine first resolves the id through Item, which turns a missing effect into an exception, so
 * callers need no null check.
 */
#include "presentation/effects/EffectManagerExtensions.h"

#include "core/services/Exceptions.h"
#include "presentation/effects/IEffectItem.h"
#include "presentation/effects/MultiEffectManager.h"

namespace Orvane {
namespace {

// The reference points into the manager's own item, so it must not be kept beyond the manager's
// life.
IEffectItem& Item(IEffectManager& manager, std::string_view id) {
    auto* item = manager.GetItem(id);
    if (item == nullptr) {
        throw Exception("Invalid booster");
    }
    return *item;
}

}  // namespace

std::shared_ptr<MultiEffectManager> EffectManagerExtensions::Combine(std::shared_ptr<IEffectManager> manager,
                                                                     std::shared_ptr<IEffectManager> other) {
    // Order matters: when both engines have an id, lookups find the item of manager and not that
    // of other. A null argument makes the constructor throw std::invalid_argument.
    return std::make_shared<MultiEffectManager>(
        std::vector<std::shared_ptr<IEffectManager>>{std::move(manager), std::move(other)});
}

std::int32_t EffectManagerExtensions::GetItemCount(IEffectManager& manager, std::string_view id) {
    return Item(manager, id).Count();
}

float EffectManagerExtensions::GetItemAmount(IEffectManager& manager, std::string_view id) {
    return Item(manager, id).Amount();
}

float EffectManagerExtensions::GetItemDuration(IEffectManager& manager, std::string_view id) {
    return Item(manager, id).Duration();
}

bool EffectManagerExtensions::IsItemEffective(IEffectManager& manager, std::string_view id) {
    // An unknown id throws here; false means only that the effect exists but has no live stack.
    return Item(manager, id).IsEffective();
}

float EffectManagerExtensions::GetItemElapsedDuration(IEffectManager& manager, std::string_view id) {
    return Item(manager, id).ElapsedDuration();
}

void EffectManagerExtensions::ApplyItem(IEffectManager& manager, std::string_view id, float duration,
                                        std::int32_t count, float amount) {
    // The lookup comes first, so an unknown id throws even when count is 0.
    Item(manager, id).Apply(duration, count, amount);
}

void EffectManagerExtensions::StopItem(IEffectManager& manager, std::string_view id, bool all) {
    Item(manager, id).Stop(all);
}

}  // namespace Orvane
