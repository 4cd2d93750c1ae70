#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/SmallFunction.h"

namespace Orvane {

template <class T>
class IObserverManager;

class IObserverHandle;
namespace Internal {
class SingleObserverHandle;
}
// Handles are owned by the listener that registered; destroying one disposes it.
using ObserverHandlePtr = std::unique_ptr<IObserverHandle>;

// One or more observer registrations that end together. Dispose() ends them; disposing again does
// nothing more. Destroying a handle disposes it too, so a listener that dies can never be called
// back through a registration it forgot to end.
class IObserverHandle {
public:
    virtual ~IObserverHandle() = default;

    virtual void Dispose() = 0;

    // Registers observer with manager and keeps the registration in this handle, so that one
    // Dispose() ends it with the others. Answers this handle, for chaining.
    template <class T>
    IObserverHandle& AddObserver(IObserverManager<T>& manager, T observer);
    template <class T>
    IObserverHandle& AddObserver(IObserverManager<T>& manager, std::shared_ptr<const T> observer);

protected:
    // Takes ownership of a registration made through AddObserver; answers this handle.
    virtual IObserverHandle& Keep(ObserverHandlePtr registration) = 0;
};

// A bag of registrations, disposed in the order they were added. The bag stays usable after
// Dispose(): later registrations go into it and end with the next Dispose().
class ObserverHandle final : public IObserverHandle {
public:
    ObserverHandle() = default;
    ObserverHandle(ObserverHandle&&) noexcept = default;
    ObserverHandle& operator=(ObserverHandle&& other) noexcept;
    ~ObserverHandle() override;

    // If disposing one registration fails, the failure propagates, the later ones stay registered
    // and the bag keeps all of them.
    void Dispose() override;

    [[nodiscard]] std::size_t Count() const { return _handles.size(); }

protected:
    IObserverHandle& Keep(ObserverHandlePtr registration) override;

private:
    friend class Internal::SingleObserverHandle;

    std::vector<ObserverHandlePtr> _handles;
};

namespace Internal {

// The handle of one registration: Dispose() runs the rollback that ends it, then disposes the
// registrations chained onto it, in chaining order.
class SingleObserverHandle final : public IObserverHandle {
public:
    // Held inline: a registry's rollback (its state held weakly and the id) fits, so ending and
    // making registrations that come and go with pooled objects costs the handle alone.
    using Rollback = engine::SmallFunction<void(), 32>;

    explicit SingleObserverHandle(Rollback rollback);
    // A handle made ahead of its registration (see ObserverManager::Reserve) takes its rollback;
    // one that has a rollback keeps it.
    void Arm(Rollback rollback) {
        if (!_rollback) _rollback = std::move(rollback);
    }
    SingleObserverHandle(const SingleObserverHandle&) = delete;
    SingleObserverHandle& operator=(const SingleObserverHandle&) = delete;
    ~SingleObserverHandle() override;

    void Dispose() override;

protected:
    // Chained registrations go into the inner bag; AddObserver still answers this handle.
    IObserverHandle& Keep(ObserverHandlePtr registration) override;

private:
    Rollback _rollback;
    ObserverHandle _handle;
};

}  // namespace Internal

template <class T>
IObserverHandle& IObserverHandle::AddObserver(IObserverManager<T>& manager, T observer) {
    return Keep(manager.AddObserver(std::move(observer)));
}

template <class T>
IObserverHandle& IObserverHandle::AddObserver(IObserverManager<T>& manager, std::shared_ptr<const T> observer) {
    return Keep(manager.AddObserver(std::move(observer)));
}

}  // namespace Orvane
