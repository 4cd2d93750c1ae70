#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/common/DynamicTypeTest.h"
#include "core/services/Type.h"
#include "kit/entity/ListCache.h"
#include "platform/scene/Component.h"

// Declares an entity class and its direct base class to the kit's run-time type walk: C++ cannot
// list a class's bases, and the live lists file every entity under each class between Entity and
// its own. Put it first in the body of every class that derives from Entity, directly or not:
//
//   class Bullet : public Orvane::Entity {
//       ORVANE_ENTITY(Bullet, Orvane::Entity)
//   public: ...
//
// It leaves the access at public.
#define ORVANE_ENTITY(Self, Base)                                                       \
public:                                                                                 \
    using EntitySelf = Self;                                                            \
    using EntityBase = Base;                                                            \
    const ::Orvane::Internal::ClassInfo& EntityClass() const override {                 \
        static_assert(std::is_base_of_v<Base, Self>, #Self " must derive from " #Base); \
        return ::Orvane::Internal::ClassInfo::Of<Self>();                               \
    }

namespace Orvane::Internal {

// The run-time face of a class as the entity kit needs it: its Type (names), its declared direct
// base (entity classes only), an is-a test on a component, an is-a test between two classes, and
// a maker for a live list of it. Entries live for the life of the process; compare by address.
class ClassInfo {
public:
    template <class T>
    static const ClassInfo& Of();
    // The entry of a Type that Of<T>() has met, or nullptr.
    [[nodiscard]] static const ClassInfo* Find(const Type& type);

    [[nodiscard]] const Type& GetType() const { return _type; }
    // Short name without namespace, "Bullet".
    [[nodiscard]] const std::string& Name() const { return _type.Name(); }
    [[nodiscard]] const std::string& FullName() const { return _type.FullName(); }

    // The base named by ORVANE_ENTITY, or nullptr (Entity itself, components, interfaces).
    [[nodiscard]] const ClassInfo* Base() const { return _base; }

    // Whether component is one of this class (the class, a subclass or an implementation).
    [[nodiscard]] bool IsInstance(const engine::Component& component) const { return _isInstance(component); }

    // Whether every object of other is one of this class: other is this class, derives from it
    // or implements it (unambiguously and publicly). Main thread only: answers are kept.
    [[nodiscard]] bool IsAssignableFrom(const ClassInfo& other) const;

    // An empty live list typed for this class.
    [[nodiscard]] std::unique_ptr<IListCache> MakeList() const { return _makeList(); }

    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

private:
    using IsInstanceFn = bool (*)(const engine::Component&);
    using ThrowFn = void (*)();
    using CatchFn = bool (*)(ThrowFn);
    using MakeListFn = std::unique_ptr<IListCache> (*)();

    ClassInfo(const Type& type, const ClassInfo* base, IsInstanceFn isInstance, ThrowFn throwPointer,
              CatchFn catchPointer, MakeListFn makeList)
        : _type(type),
          _base(base),
          _isInstance(isInstance),
          _throwPointer(throwPointer),
          _catchPointer(catchPointer),
          _makeList(makeList) {}

    static void Register(const ClassInfo& info);

    template <class T>
    [[noreturn]] static void ThrowPointer() {
        throw static_cast<T*>(nullptr);
    }
    // C++ has no instance-free is-a test; a thrown T* is caught by the handler of every class T*
    // converts to, which gives one. Its answer is kept per pair for the process (see _answers), so
    // it throws once per pair, not once per level's fresh type caches.
    template <class T>
    static bool CatchPointer(ThrowFn thrower) {
        try {
            thrower();
        } catch (T*) {
            return true;
        } catch (...) {
        }
        return false;
    }

    const Type& _type;
    const ClassInfo* _base;
    IsInstanceFn _isInstance;
    ThrowFn _throwPointer;
    CatchFn _catchPointer;
    MakeListFn _makeList;
    // The classes asked about that are neither this one nor on their own base chain, with the
    // answer: entries live for the process, so the pointers stay good.
    mutable std::vector<std::pair<const ClassInfo*, bool>> _answers;
};

// A class declares its own ORVANE_ENTITY (not only inherits its base's).
template <class T>
concept DeclaresEntityBase = requires {
    typename T::EntityBase;
    typename T::EntitySelf;
}
&&std::is_same_v<typename T::EntitySelf, T>;

template <class T>
const ClassInfo& ClassInfo::Of() {
    static_assert(std::is_class_v<T>, "ClassInfo describes classes");
    static const ClassInfo& info = []() -> const ClassInfo& {
        const ClassInfo* base = nullptr;
        if constexpr (requires { typename T::EntityBase; }) {
            static_assert(DeclaresEntityBase<T>,
                          "this entity class inherits its base's ORVANE_ENTITY: "
                          "declare ORVANE_ENTITY(Class, DirectBase) in it");
            base = &Of<typename T::EntityBase>();
        }
        IsInstanceFn isInstance = [](const engine::Component& component) {
            if constexpr (std::is_polymorphic_v<T>) {
                return IsInstanceOf<T>(component);
            } else {
                return false;
            }
        };
        MakeListFn makeList = [] { return std::unique_ptr<IListCache>(std::make_unique<ListCache<T>>()); };
        static const ClassInfo made(Type::Of<T>(), base, isInstance, &ThrowPointer<T>, &CatchPointer<T>, makeList);
        Register(made);
        return made;
    }();
    return info;
}

inline bool ClassInfo::IsAssignableFrom(const ClassInfo& other) const {
    if (&other == this) {
        return true;
    }
    for (const ClassInfo* walk = other._base; walk != nullptr; walk = walk->_base) {
        if (walk == this) {
            return true;
        }
    }
    for (const auto& [asked, answer] : _answers) {
        if (asked == &other) {
            return answer;
        }
    }
    const bool answer = _catchPointer(other._throwPointer);
    _answers.emplace_back(&other, answer);
    return answer;
}

}  // namespace Orvane::Internal
