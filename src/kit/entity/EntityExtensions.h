#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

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
// Creates an entity of the requested type as a T, after initializer (any callable taking a T&;
// an empty std::function means none) has run on it; throws InvalidCastException when the entity
// made is not a T (it stays in the world). The initializer is called in place, never copied,
// so whatever it captures costs nothing.
template <class T, class F>
requires std::invocable<F&, T&> T& CreateEntity(IEntityManager& manager, const Internal::ClassInfo& type,
                                                F&& initializer) {
    const auto cast = [](IEntity& entity) -> T& {
        T* typed = dynamic_cast<T*>(&entity);
        if (typed == nullptr) {
            throw InvalidCastException("Unable to cast the created entity to type '" + Type::Of<T>().FullName() + "'.");
        }
        return *typed;
    };
    bool present = true;
    if constexpr (std::is_constructible_v<bool, F&>) {
        present = static_cast<bool>(initializer);
    }
    std::function<void(IEntity&)> typed;
    if (present) {
        typed = [&initializer, &cast](IEntity& entity) { initializer(cast(entity)); };
    }
    return cast(manager.CreateEntity(type, typed));
}

template <class T>
T& CreateEntity(IEntityManager& manager, const Internal::ClassInfo& type) {
    return CreateEntity<T>(manager, type, std::function<void(T&)>());
}

template <class T, class F>
requires std::invocable<F&, T&> T& CreateEntity(IEntityManager& manager, F&& initializer) {
    return CreateEntity<T>(manager, Internal::ClassInfo::Of<T>(), std::forward<F>(initializer));
}

template <class T>
T& CreateEntity(IEntityManager& manager) {
    return CreateEntity<T>(manager, Internal::ClassInfo::Of<T>());
}
}  // namespace EntityManagerExtensions

}  // namespace Orvane
