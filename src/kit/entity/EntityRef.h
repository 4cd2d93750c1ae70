#pragma once

#include <cstdint>

#include "kit/entity/Entity.h"
#include "platform/scene/Ref.h"

namespace Orvane {

// A handle to one use of a pooled entity: it reads empty once that use has ended (or the object
// is destroyed), so a timer or callback that outlives the use never reaches the object's next
// occupant. Take it any time during the use, the initializer included.
template <class T>
class EntityRef {
public:
    EntityRef() = default;
    EntityRef(T& entity) : _ref(entity), _generation(static_cast<const Entity&>(entity).Generation()) {}

    // The entity while the use this handle was taken in lasts, else nullptr.
    [[nodiscard]] T* Get() const {
        T* entity = _ref.Get();
        if (entity == nullptr || static_cast<const Entity*>(entity)->Generation() != _generation) {
            return nullptr;
        }
        return entity;
    }
    explicit operator bool() const { return Get() != nullptr; }

    // Kills the entity of this use; false when the use is over or its removal started already.
    bool Kill() const {
        T* entity = Get();
        return entity != nullptr && static_cast<Entity*>(entity)->Kill();
    }

private:
    engine::Ref<T> _ref;
    std::uint32_t _generation = 0;
};

}  // namespace Orvane
