#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/services/Exceptions.h"
#include "core/services/InjectTable.h"
#include "core/services/Type.h"

namespace Orvane::Internal {

// What injecting one class for one tag does: fields first, then properties, in listing order.
struct InjectionPlan {
    struct Member {
        const Type* service;
        const std::function<void(void*, const ServiceInstance&)>* assign;
    };
    std::vector<Member> members;
};

// Service names and injectable members, worked out once per type (and per tag) and kept for the
// life of the process; nothing is ever removed. Used by the locators only.
class ServiceLocatorCache {
public:
    static ServiceLocatorCache& Instance();

    // The service name of type; throws "The requested service is not registered: " + its short
    // name when it provides no service interface.
    const std::string& GetServiceName(const Type& type) const;

    // The injectable members of T for tag. Throws "Multiple inject attributes" when a member of T
    // carries more than one mark; nothing is stored then, so every call fails again.
    template <class T>
    const InjectionPlan& GetTypeInfo(std::string_view tag);

private:
    template <class T>
    struct PerType {
        InjectTable<T> table;
        bool declared = false;
        std::vector<std::pair<std::string, std::unique_ptr<InjectionPlan>>> plans;
    };

    template <class T>
    static PerType<T>& Storage() {
        static PerType<T> storage;
        return storage;
    }

    static void ThrowMultipleInjectAttributes();
};

template <class T>
const InjectionPlan& ServiceLocatorCache::GetTypeInfo(std::string_view tag) {
    auto& storage = Storage<T>();
    for (const auto& [knownTag, plan] : storage.plans) {
        if (knownTag == tag) {
            return *plan;
        }
    }
    if (!storage.declared) {
        if constexpr (Injectable<T>) {
            T::DeclareInjections(storage.table);
        }
        storage.declared = true;
    }
    auto plan = std::make_unique<InjectionPlan>();
    for (const bool properties : {false, true}) {
        for (const auto& member : storage.table.Members()) {
            if (member.isProperty != properties) {
                continue;
            }
            if (member.tags.size() >= 2) {
                ThrowMultipleInjectAttributes();
            }
            if (member.tags.size() == 1 && member.tags.front() == tag) {
                plan->members.push_back({member.service, &member.assign});
            }
        }
    }
    storage.plans.emplace_back(std::string(tag), std::move(plan));
    return *storage.plans.back().second;
}

}  // namespace Orvane::Internal
