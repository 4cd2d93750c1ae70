#include "platform/scene/Component.h"

#include <stdexcept>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneStore.h"

namespace engine {

namespace {
thread_local GameObject* constructingOwner = nullptr;
}  // namespace

detail::ComponentOwnerScope::ComponentOwnerScope(GameObject& owner) noexcept : _previous(constructingOwner) {
    constructingOwner = &owner;
}

detail::ComponentOwnerScope::~ComponentOwnerScope() { constructingOwner = _previous; }

Component::Component() : _gameObject(constructingOwner) {
    // Taken once, so a component built inside another's constructor cannot grab the owner.
    constructingOwner = nullptr;
    if (_gameObject == nullptr) {
        throw std::logic_error(
            "engine::Component: components are made with GameObject::AddComponent<T>(), never directly");
    }
}

Component::~Component() = default;

void Component::Update() {
    // Overridden nowhere below this class: the walk need not visit it again.
    if (_updates) {
        _updates = false;
        detail::SceneStore::Instance().LeftUpdates(*_gameObject);
    }
}

Transform& Component::GetTransform() const noexcept { return _gameObject->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    detail::SceneStore::Instance().SetEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const noexcept { return _enabled && _gameObject->ActiveInHierarchy(); }

}  // namespace engine
