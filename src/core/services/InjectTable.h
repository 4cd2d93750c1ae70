#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/services/ServiceInstance.h"
#include "core/services/Type.h"

namespace Orvane {

// The injectable members of a class, listed once by the class itself (the design's [Inject]
// marks). A class opts in with a static member function that the locator calls once per tag:
//
//   static void DeclareInjections(Orvane::InjectTable<HudView>& table) {
//       table.Field(&HudView::_audioManager, "")
//            .Field(&HudView::_mapManager, "entity")
//            .Property(&HudView::SetStoreManager, "");
//   }
//
// Each listing is one mark with one tag; listing a member with several tags, or listing it
// twice, gives it several marks, which makes injection of the class fail for every tag. Public
// and protected members of base classes may be listed too. Fields are filled before properties,
// each group in listing order.
template <class Owner>
class InjectTable {
public:
    // Sets owner.*field to the service of type S.
    template <class C, class S>
    InjectTable& Field(std::shared_ptr<S> C::*field, std::string tag);
    template <class C, class S>
    InjectTable& Field(std::shared_ptr<S> C::*field, std::initializer_list<std::string> tags);
    // Calls owner.*setter with the service of type S.
    template <class C, class S>
    InjectTable& Property(void (C::*setter)(std::shared_ptr<S>), std::string tag);
    template <class C, class S>
    InjectTable& Property(void (C::*setter)(std::shared_ptr<S>), std::initializer_list<std::string> tags);
    template <class C, class S>
    InjectTable& Property(void (C::*setter)(const std::shared_ptr<S>&), std::string tag);

    struct Member {
        // Identifies the member so that two listings of it count as two marks on one member.
        std::type_index pointerType;
        std::array<unsigned char, 2 * sizeof(void*)> pointerBytes{};
        bool isProperty = false;
        std::vector<std::string> tags;
        const Type* service = nullptr;
        std::function<void(void*, const ServiceInstance&)> assign;
    };

    [[nodiscard]] const std::vector<Member>& Members() const { return _members; }

private:
    template <class P>
    void Add(P pointer, bool isProperty, std::vector<std::string> tags, const Type& service,
             std::function<void(void*, const ServiceInstance&)> assign);

    std::vector<Member> _members;
};

template <class T>
concept Injectable = requires(InjectTable<T>& table) {
    T::DeclareInjections(table);
};

template <class Owner>
template <class P>
void InjectTable<Owner>::Add(P pointer, bool isProperty, std::vector<std::string> tags, const Type& service,
                             std::function<void(void*, const ServiceInstance&)> assign) {
    static_assert(sizeof(P) <= 2 * sizeof(void*));
    for (auto& member : _members) {
        if (member.pointerType == std::type_index(typeid(P)) &&
            std::memcmp(member.pointerBytes.data(), &pointer, sizeof(P)) == 0) {
            member.tags.insert(member.tags.end(), tags.begin(), tags.end());
            return;
        }
    }
    Member member{std::type_index(typeid(P)), {}, isProperty, std::move(tags), &service, std::move(assign)};
    std::memcpy(member.pointerBytes.data(), &pointer, sizeof(P));
    _members.push_back(std::move(member));
}

template <class Owner>
template <class C, class S>
InjectTable<Owner>& InjectTable<Owner>::Field(std::shared_ptr<S> C::*field, std::string tag) {
    return Field(field, {std::move(tag)});
}

template <class Owner>
template <class C, class S>
InjectTable<Owner>& InjectTable<Owner>::Field(std::shared_ptr<S> C::*field, std::initializer_list<std::string> tags) {
    static_assert(std::is_base_of_v<C, Owner>, "the field must belong to the class or one of its bases");
    Add(field, false, std::vector<std::string>(tags), Type::Of<std::remove_cv_t<S>>(),
        [field](void* owner, const ServiceInstance& service) {
            static_cast<Owner*>(owner)->*field = service.Get<S>();
        });
    return *this;
}

template <class Owner>
template <class C, class S>
InjectTable<Owner>& InjectTable<Owner>::Property(void (C::*setter)(std::shared_ptr<S>), std::string tag) {
    return Property(setter, {std::move(tag)});
}

template <class Owner>
template <class C, class S>
InjectTable<Owner>& InjectTable<Owner>::Property(void (C::*setter)(std::shared_ptr<S>),
                                                 std::initializer_list<std::string> tags) {
    static_assert(std::is_base_of_v<C, Owner>, "the setter must belong to the class or one of its bases");
    Add(setter, true, std::vector<std::string>(tags), Type::Of<std::remove_cv_t<S>>(),
        [setter](void* owner, const ServiceInstance& service) {
            (static_cast<Owner*>(owner)->*setter)(service.Get<S>());
        });
    return *this;
}

template <class Owner>
template <class C, class S>
InjectTable<Owner>& InjectTable<Owner>::Property(void (C::*setter)(const std::shared_ptr<S>&), std::string tag) {
    static_assert(std::is_base_of_v<C, Owner>, "the setter must belong to the class or one of its bases");
    Add(setter, true, std::vector<std::string>{std::move(tag)}, Type::Of<std::remove_cv_t<S>>(),
        [setter](void* owner, const ServiceInstance& service) {
            (static_cast<Owner*>(owner)->*setter)(service.Get<S>());
        });
    return *this;
}

}  // namespace Orvane
