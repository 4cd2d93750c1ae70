/*
 * Drives one entity object through repeated uses: Begin stores the locator and destroyer, Kill
 * runs the destroyer, and End clears both and advances the generation. None of these steps empties
 * the observer manager, so registrations carry over to the next use.
 */
#include "kit/entity/Entity.h"

#include <utility>

#include "kit/entity/EntityExceptions.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

Entity::Entity() { ReserveObservers(1); }
Entity::~Entity() = default;

IServiceLocator& Entity::ServiceLocator() const {
    // The pointer is null before the first Begin and again after each End.
    if (_serviceLocator == nullptr) {
        throw ArgumentNullException("serviceLocator");
    }
    return *_serviceLocator;
}

engine::Component* Entity::GetEntityComponent(const Internal::ClassInfo& type) const {
    for (const auto& component : GetGameObject().Components()) {
        if (type.IsInstance(*component)) {
            return component.get();
        }
    }
    return nullptr;
}

void Entity::Begin(IServiceLocator& serviceLocator, EntityDestroyer destroyer) {
    _serviceLocator = &serviceLocator;
    _destroyer = std::move(destroyer);
    _isActive = true;
    _isDestroying = false;
    // The state is set before the dispatch, so an OnBegin observer can already use
    // ServiceLocator() or call Kill().
    DispatchEvent([](const EntityObserver& observer) {
        if (observer.OnBegin) {
            observer.OnBegin();
        }
    });
}

void Entity::End() {
    // Observers run before the locator is cleared, so OnEnd handlers can still reach services.
    DispatchEvent([](const EntityObserver& observer) {
        if (observer.OnEnd) {
            observer.OnEnd();
        }
    });
    _isActive = false;
    _isDestroying = false;
    _serviceLocator = nullptr;
    _destroyer = nullptr;
    ++_generation;
}

bool Entity::Kill() {
    if (!IsAlive() || !_destroyer) {
        return false;
    }
    // Set before the destroyer runs, so IsAlive() is already false and a nested Kill returns
    // false.
    _isDestroying = true;
    // The destroyer ends this use, which clears _destroyer; take it out first.
    EntityDestroyer destroyer = std::move(_destroyer);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    _destroyer = nullptr;
    destroyer();
    return true;
}

ObserverHandlePtr Entity::AddObserver(std::shared_ptr<const EntityObserver> observer) {
    return _observerManager.AddObserver(std::move(observer));
}

ObserverHandlePtr Entity::AddObserver(EntityObserver observer) {
    return _observerManager.AddObserver(std::move(observer));
}

void Entity::DispatchEvent(const Dispatcher& dispatcher) { _observerManager.DispatchEvent(dispatcher); }

const Internal::ClassInfo& Entity::EntityClass() const { return Internal::ClassInfo::Of<Entity>(); }

}  // namespace Orvane
