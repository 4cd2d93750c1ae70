#include "platform/scene/GameObject.h"

#include "platform/scene/SceneStore.h"
#include "platform/scene/Transform.h"

namespace engine {

GameObject::GameObject(std::string name, Transform* parent) : _name(std::move(name)) {
    {
        detail::ComponentOwnerScope owner(*this);
        // Most objects carry a few components: one allocation instead of regrowing at each.
        _components.reserve(4);
        std::unique_ptr<Transform> transform(new Transform());
        _transform = transform.get();
        _transform->_awakened = true;  // no hooks of its own
        _components.push_back(std::move(transform));
    }
    if (parent != nullptr) {
        _transform->_parent = parent;
        parent->_children.push_back(_transform);
        _activeInHierarchy = parent->GetGameObject().ActiveInHierarchy();
    }
    _transform->_live = _activeInHierarchy;
}

GameObject::~GameObject() {
    // Last added first, so every component's destructor still finds the Transform.
    while (!_components.empty()) {
        _components.pop_back();
    }
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return detail::SceneStore::Instance().CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) { detail::SceneStore::Instance().SetActive(*this, active); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    detail::SceneStore::Instance().Attach(*this, std::move(component));
}

void Destroy(GameObject& object) { detail::SceneStore::Instance().RequestDestroy(object); }

void Destroy(GameObject* object) {
    if (object != nullptr) {
        Destroy(*object);
    }
}

}  // namespace engine
