#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/common/SlotTable.h"
#include "core/observers/ObserverHandle.h"

namespace Orvane {

// A registry of observer records of type T (a struct of optional std::function callbacks).
// Everything runs on the main thread.
//
// Service interfaces that are registries extend it virtually, so that an implementation can take
// its two operations from ObserverManager<T>:
//
//   class IMapManager : public virtual Orvane::IObserverManager<MapObserver> { ... };
//   class MapManager final : public IMapManager, public Orvane::ObserverManager<MapObserver> { ... };
template <class T>
class IObserverManager {
public:
    using Dispatcher = std::function<void(const T&)>;

    virtual ~IObserverManager() = default;

    // Registers a record; the registration lasts until the returned handle is disposed or
    // destroyed. Keep the handle: dropping it ends the registration at once.
    [[nodiscard]] virtual ObserverHandlePtr AddObserver(std::shared_ptr<const T> observer) = 0;
    // Calls dispatcher once with each registered record. A failure raised by the dispatcher
    // propagates and the records after it are not called in that dispatch.
    virtual void DispatchEvent(const Dispatcher& dispatcher) = 0;

    [[nodiscard]] ObserverHandlePtr AddObserver(T observer) {
        return AddObserver(std::make_shared<const T>(std::move(observer)));
    }
};

// Base for the registries that are not plain ObserverManagers.
template <class T>
class AbstractObserverManager : public virtual IObserverManager<T> {
public:
    using IObserverManager<T>::AddObserver;
    ObserverHandlePtr AddObserver(std::shared_ptr<const T> observer) override = 0;
    void DispatchEvent(const typename IObserverManager<T>::Dispatcher& dispatcher) override = 0;
};

// The standard registry that managers, items and entities derive from.
//
// Records are visited in slot order: a new registration takes the most recently vacated position,
// otherwise a new one at the end (register A, B, C; end B; register D: dispatch calls A, D, C).
// Dispatch walks a snapshot taken when it begins: a record registered during a dispatch is first
// called by the next one, and a record whose registration ends during a dispatch is still called
// in it. Nested dispatches take their own snapshot. Handles hold the registry only weakly, so a
// handle that outlives its registry disposes without effect.
template <class T>
class ObserverManager : public virtual IObserverManager<T> {
public:
    using IObserverManager<T>::AddObserver;
    using typename IObserverManager<T>::Dispatcher;

    ObserverManager() : _state(std::make_shared<State>()) {}
    ObserverManager(const ObserverManager&) = delete;
    ObserverManager& operator=(const ObserverManager&) = delete;
    ~ObserverManager() override = default;

    // Each call is a registration of its own with its own id (ids from 0, never reused), also when
    // the same record is registered twice.
    ObserverHandlePtr AddObserver(std::shared_ptr<const T> observer) final;
    // As the interface's, into a record made by Reserve while one is left.
    ObserverHandlePtr AddObserver(T observer);
    void DispatchEvent(const Dispatcher& dispatcher) final;

    // Makes the table, the dispatch list, and the records and handles of count registrations
    // ahead of them: an object made before it is used (a pooled copy) registers its observers and
    // dispatches to them without allocating.
    void Reserve(std::size_t count);

private:
    using Snapshot = std::vector<std::shared_ptr<const T>>;

    struct State {
        Internal::SlotTable<std::int32_t, std::shared_ptr<const T>> observers;
        std::int32_t counter = 0;
        // The records in slot order, rebuilt on the first dispatch after a change; a running
        // dispatch keeps its own reference, so changes never disturb it. One that no dispatch
        // holds is emptied and refilled in place, so registrations that come and go with pooled
        // objects allocate nothing for it.
        std::shared_ptr<Snapshot> snapshot;
        bool stale = true;
        // Made by Reserve, taken by registrations.
        std::vector<std::shared_ptr<T>> spareRecords;
        std::vector<std::unique_ptr<Internal::SingleObserverHandle>> spareHandles;

        // Drops the snapshot's records now, in order, as dropping the snapshot would, and keeps
        // its storage when no dispatch holds it. It is detached first: a record's destructor may
        // end another registration or dispatch, and those then find no snapshot, as before.
        void Invalidate() {
            stale = true;
            std::shared_ptr<Snapshot> old = std::move(snapshot);
            if (old == nullptr || old.use_count() > 1) {
                return;
            }
            old->clear();
            if (snapshot == nullptr) {
                snapshot = std::move(old);
            }
        }
    };

    std::shared_ptr<State> _state;
};

template <class T>
ObserverHandlePtr ObserverManager<T>::AddObserver(std::shared_ptr<const T> observer) {
    const std::int32_t id = _state->counter;
    // Ids wrap only after 2^31 registrations; computed unsigned so the wrap is defined.
    _state->counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(id) + 1u);
    _state->observers.Insert(id, std::move(observer));
    _state->Invalidate();
    std::weak_ptr<State> weak = _state;
    auto rollback = [weak, id] {
        if (auto state = weak.lock(); state && state->observers.Erase(id)) {
            state->Invalidate();
        }
    };
    static_assert(Internal::SingleObserverHandle::Rollback::StoresInline<decltype(rollback)>);
    if (_state->spareHandles.empty()) {
        return std::make_unique<Internal::SingleObserverHandle>(std::move(rollback));
    }
    std::unique_ptr<Internal::SingleObserverHandle> handle = std::move(_state->spareHandles.back());
    _state->spareHandles.pop_back();
    handle->Arm(std::move(rollback));
    return handle;
}

template <class T>
ObserverHandlePtr ObserverManager<T>::AddObserver(T observer) {
    auto& spares = _state->spareRecords;
    if (spares.empty()) {
        return AddObserver(std::make_shared<const T>(std::move(observer)));
    }
    std::shared_ptr<T> record = std::move(spares.back());
    spares.pop_back();
    *record = std::move(observer);
    return AddObserver(std::shared_ptr<const T>(std::move(record)));
}

template <class T>
void ObserverManager<T>::Reserve(std::size_t count) {
    State& state = *_state;
    state.observers.Reserve(count);
    if (state.snapshot == nullptr) {
        state.snapshot = std::make_shared<Snapshot>();
    }
    if (state.snapshot.use_count() == 1) {
        state.snapshot->reserve(count);
    }
    if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) {
        while (state.spareRecords.size() < count) {
            state.spareRecords.push_back(std::make_shared<T>());
        }
    }
    while (state.spareHandles.size() < count) {
        state.spareHandles.push_back(std::make_unique<Internal::SingleObserverHandle>(nullptr));
    }
}

template <class T>
void ObserverManager<T>::DispatchEvent(const Dispatcher& dispatcher) {
    State& state = *_state;
    if (state.stale) {
        if (state.snapshot == nullptr || state.snapshot.use_count() > 1 || !state.snapshot->empty()) {
            state.snapshot = std::make_shared<Snapshot>();
        }
        Snapshot& fresh = *state.snapshot;  // emptied by Invalidate
        fresh.reserve(state.observers.Size());
        state.observers.ForEach([&](std::int32_t, const std::shared_ptr<const T>& record) { fresh.push_back(record); });
        state.stale = false;
    }
    const std::shared_ptr<const Snapshot> snapshot = state.snapshot;
    for (const auto& record : *snapshot) {
        if (record) {
            dispatcher(*record);
        }
    }
}

}  // namespace Orvane
