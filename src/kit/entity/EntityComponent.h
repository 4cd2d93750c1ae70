#pragma once

#include "kit/entity/Entity.h"
#include "platform/scene/Component.h"

namespace Orvane {

class IEntityComponent {
public:
    virtual ~IEntityComponent() = default;
    [[nodiscard]] virtual IEntity& Entity() = 0;
};

// A component that belongs to the Entity on its own object.
class EntityComponent : public engine::Component, public IEntityComponent {
public:
    // The Entity on the same object, looked up on the first read only. Throws
    // ArgumentNullException when the object carries none (on that read and every later one).
    Orvane::Entity& Entity() override {
        // Inline once found: update passes ask twice per component and step.
        return _cachedEntity != nullptr ? *_cachedEntity : FindEntity();
    }

private:
    Orvane::Entity& FindEntity();

    bool _isEntityCached = false;
    Orvane::Entity* _cachedEntity = nullptr;
};

}  // namespace Orvane
