#pragma once

#include <memory>
#include <vector>

#include "gameplay/enemies/strategies/IBehaviorStrategy.h"

namespace App {

// Runs several strategies on the same tank, in order; a clone clones every item.
class CompositeStrategy final : public IBehaviorStrategy {
public:
    explicit CompositeStrategy(std::vector<std::shared_ptr<IBehaviorStrategy>> items) : _items(std::move(items)) {}

    [[nodiscard]] std::shared_ptr<IBehaviorStrategy> CloneWith(Orvane::IServiceLocator& serviceLocator) const override;
    void Process(IMonster& monster, float delta) override;

    [[nodiscard]] const std::vector<std::shared_ptr<IBehaviorStrategy>>& Items() const { return _items; }

private:
    std::vector<std::shared_ptr<IBehaviorStrategy>> _items;
};

}  // namespace App
