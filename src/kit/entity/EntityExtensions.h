#pragma once

#include <functional>

#include "core/services/Exceptions.h"
#include "kit/entity/ClassInfo.h"
#include "kit/entity/IEntity.h"
#include "kit/entity/IEntityManager.h"

namespace Orvane {

namespace EntityExtensions {
// The component of type T on the entity's own object, or nullptr.
template <class T>
[[nodiscard]] T* GetEntityComponent(const IEntity& entity) {
    engine::Component* component = entity.GetEntityComponent(Internal::ClassInfo::Of<T>());
    return component == nullptr ? nullptr : dynamic_cast<T*>(component);
}
}  // namespace EntityExtensions

namespace EntityManagerExtensions {
// Creates an entity of the requested type as a T; throws InvalidCastException when the entity
// made is not a T (it stays in the world).
template <class T>
T& CreateEntity(IEntityManager& manager, const Internal::ClassInfo& type, std::function<void(T&)> initializer = {}) {
    std::function<void(IEntity&)> typed;
    if (initializer) {
        typed = [&initializer](IEntity& entity) {
            T* cast = dynamic_cast<T*>(&entity);
            if (cast == nullptr) {
                throw InvalidCastException("Unable to cast the created entity to type '" + Type::Of<T>().FullName() +
                                           "'.");
            }
            initializer(*cast);
        };
    }
    IEntity& entity = manager.CreateEntity(type, typed);
    T* cast = dynamic_cast<T*>(&entity);
    if (cast == nullptr) {
        throw InvalidCastException("Unable to cast the created entity to type '" + Type::Of<T>().FullName() + "'.");
    }
    return *cast;
}

template <class T>
T& CreateEntity(IEntityManager& manager, std::function<void(T&)> initializer = {}) {
    return CreateEntity<T>(manager, Internal::ClassInfo::Of<T>(), std::move(initializer));
}
}  // namespace EntityManagerExtensions

}  // namespace Orvane
