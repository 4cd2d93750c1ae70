/*
 * Looks up the owning entity once and remembers the outcome, even a failed one.
 */
#include "kit/entity/EntityComponent.h"

#include "kit/entity/EntityExceptions.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

Orvane::Entity& EntityComponent::FindEntity() {
    // The flag tells a failed lookup from one not yet made.
    if (!_isEntityCached) {
        _isEntityCached = true;
        _cachedEntity = GetGameObject().GetComponent<Orvane::Entity>();
    }
    if (_cachedEntity == nullptr) {
        throw ArgumentNullException("entity");
    }
    return *_cachedEntity;
}

}  // namespace Orvane
