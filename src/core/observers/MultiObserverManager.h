#pragma once

#include <memory>
#include <vector>

#include "core/observers/ObserverManager.h"

namespace Orvane {

// Fans registrations and dispatches out to several registries, in array order: every observer of
// the first member hears an event before any of the second's.
//
// MultiObserverManager<T> over members of one record type; MultiObserverManager<T1, T2> routes two
// record types to two registries. Members are not owned and must outlive this object.
template <class T1, class T2 = void>
class MultiObserverManager;

// The members' handles are kept by the returned handle, so (for ObserverManager members, whose
// handles hold them weakly) disposing it after a member ended is harmless.
template <class T>
class MultiObserverManager<T, void> : public virtual IObserverManager<T> {
public:
    using IObserverManager<T>::AddObserver;
    using typename IObserverManager<T>::Dispatcher;

    explicit MultiObserverManager(std::vector<IObserverManager<T>*> items) : _items(std::move(items)) {}

    // Registers the record with every member; the returned handle ends all those registrations,
    // in member order.
    ObserverHandlePtr AddObserver(std::shared_ptr<const T> observer) override;
    void DispatchEvent(const Dispatcher& dispatcher) override;

private:
    std::vector<IObserverManager<T>*> _items;
};

// Routes records and dispatches of two record types to two registries.
template <class T1, class T2>
class MultiObserverManager : public AbstractObserverManager<T1>, public virtual IObserverManager<T2> {
public:
    MultiObserverManager(IObserverManager<T1>& item1, IObserverManager<T2>& item2) : _item1(item1), _item2(item2) {}

    [[nodiscard]] ObserverHandlePtr AddObserver(std::shared_ptr<const T1> observer) override {
        return _item1.AddObserver(std::move(observer));
    }
    [[nodiscard]] ObserverHandlePtr AddObserver(std::shared_ptr<const T2> observer) override {
        return _item2.AddObserver(std::move(observer));
    }
    [[nodiscard]] ObserverHandlePtr AddObserver(T1 observer) { return _item1.AddObserver(std::move(observer)); }
    [[nodiscard]] ObserverHandlePtr AddObserver(T2 observer) { return _item2.AddObserver(std::move(observer)); }

    void DispatchEvent(const typename IObserverManager<T1>::Dispatcher& dispatcher) override {
        _item1.DispatchEvent(dispatcher);
    }
    void DispatchEvent(const typename IObserverManager<T2>::Dispatcher& dispatcher) override {
        _item2.DispatchEvent(dispatcher);
    }

private:
    IObserverManager<T1>& _item1;
    IObserverManager<T2>& _item2;
};

template <class T>
ObserverHandlePtr MultiObserverManager<T, void>::AddObserver(std::shared_ptr<const T> observer) {
    auto handles = std::make_shared<std::vector<ObserverHandlePtr>>();
    handles->reserve(_items.size());
    for (IObserverManager<T>* item : _items) {
        handles->push_back(item->AddObserver(observer));
    }
    return std::make_unique<Internal::SingleObserverHandle>([handles] {
        for (auto& handle : *handles) {
            handle->Dispose();
        }
    });
}

template <class T>
void MultiObserverManager<T, void>::DispatchEvent(const Dispatcher& dispatcher) {
    for (IObserverManager<T>* item : _items) {
        item->DispatchEvent(dispatcher);
    }
}

}  // namespace Orvane
