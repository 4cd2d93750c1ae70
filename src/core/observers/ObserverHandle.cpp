#include "core/observers/ObserverHandle.h"

#include <exception>
#include <utility>

namespace Orvane {

ObserverHandle& ObserverHandle::operator=(ObserverHandle&& other) noexcept {
    if (this != &other) {
        try {
            Dispose();
        } catch (...) {
            // A registration that cannot end is dropped with the old bag's contents.
        }
        _handles = std::move(other._handles);
    }
    return *this;
}

ObserverHandle::~ObserverHandle() {
    try {
        Dispose();
    } catch (...) {
        // Destruction must not throw; the registrations left are released with their owners.
    }
}

void ObserverHandle::Dispose() {
    // Only the registrations held when the call began: one that a rollback adds to this very bag
    // stays for the next Dispose(). Index walk, since such an add may grow the vector.
    const std::size_t count = _handles.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_handles[i]) {
            _handles[i]->Dispose();
        }
    }
    _handles.erase(_handles.begin(), _handles.begin() + static_cast<std::ptrdiff_t>(count));
}

IObserverHandle& ObserverHandle::Keep(ObserverHandlePtr registration) {
    _handles.push_back(std::move(registration));
    return *this;
}

namespace Internal {

SingleObserverHandle::SingleObserverHandle(Rollback rollback) : _rollback(std::move(rollback)) {}

SingleObserverHandle::~SingleObserverHandle() {
    try {
        Dispose();
    } catch (...) {
        // See ObserverHandle::~ObserverHandle.
    }
}

void SingleObserverHandle::Dispose() {
    // The rollback runs once; dropping it also releases what it captured.
    if (auto rollback = std::exchange(_rollback, nullptr)) {
        rollback();
    }
    _handle.Dispose();
}

IObserverHandle& SingleObserverHandle::Keep(ObserverHandlePtr registration) {
    _handle.Keep(std::move(registration));
    return *this;
}

}  // namespace Internal
}  // namespace Orvane
