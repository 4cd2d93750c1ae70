#pragma once

#include <functional>
#include <type_traits>

#include "core/observers/ObserverManager.h"

namespace Orvane {

struct ObserverManagerExtensions {
    // Dispatches only to the registered records that are a TSub (a record type derived from T
    // that adds callbacks); the others are skipped. T must be polymorphic.
    template <class TSub, class T>
    static void DispatchEvent(IObserverManager<T>& manager, const std::function<void(const TSub&)>& dispatcher) {
        static_assert(std::is_base_of_v<T, TSub>, "TSub must derive from the registry's record type");
        static_assert(std::is_polymorphic_v<T>, "sub-type dispatch needs a polymorphic record type");
        manager.DispatchEvent([&dispatcher](const T& record) {
            if (const auto* sub = dynamic_cast<const TSub*>(&record)) {
                dispatcher(*sub);
            }
        });
    }
};

}  // namespace Orvane
