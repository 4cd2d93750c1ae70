#pragma once

#include <memory>

namespace Orvane {
class IServiceLocator;
}

namespace App {

class IMonster;

// An enemy behaviour. The object held by an enemy configuration asset is a template that is never
// processed; each enemy runs its own clone.
class IBehaviorStrategy {
public:
    virtual ~IBehaviorStrategy() = default;

    // A new strategy of the same kind and settings with fresh state, bound to serviceLocator (the
    // level's locator, which must outlive the clone).
    [[nodiscard]] virtual std::shared_ptr<IBehaviorStrategy> CloneWith(
        Orvane::IServiceLocator& serviceLocator) const = 0;
    // One step of behaviour; delta in seconds.
    virtual void Process(IMonster& monster, float delta) = 0;
};

}  // namespace App
