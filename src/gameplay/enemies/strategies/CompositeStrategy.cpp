/*
 * Passes each step to the held strategies one after another, so a later item sees what the earlier
 * ones did to the tank.
 */
#include "gameplay/enemies/strategies/CompositeStrategy.h"

namespace App {

std::shared_ptr<IBehaviorStrategy> CompositeStrategy::CloneWith(Orvane::IServiceLocator& serviceLocator) const {
    std::vector<std::shared_ptr<IBehaviorStrategy>> items;
    items.reserve(_items.size());
    for (const auto& item : _items) {
        // A null item stays null in the clone and keeps its slot; Process skips it.
        items.push_back(item != nullptr ? item->CloneWith(serviceLocator) : nullptr);
    }
    return std::make_shared<CompositeStrategy>(std::move(items));
}

void CompositeStrategy::Process(IMonster& monster, float delta) {
    for (const auto& item : _items) {
        if (item != nullptr) {
            item->Process(monster, delta);
        }
    }
}

}  // namespace App
