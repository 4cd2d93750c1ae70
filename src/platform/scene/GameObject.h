#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace engine {

class Transform;

namespace detail {
// "Is a T" for a component: a final class is matched by its exact type, which costs a
// comparison where dynamic_cast would walk the class's bases for every miss.
template <typename T>
T* As(Component* component) {
    if constexpr (std::is_final_v<T>) {
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

// Hands the object under construction to the Component constructor (see AddComponent).
class ComponentOwnerScope {
public:
    explicit ComponentOwnerScope(GameObject& owner) noexcept;
    ~ComponentOwnerScope();
    ComponentOwnerScope(const ComponentOwnerScope&) = delete;
    ComponentOwnerScope& operator=(const ComponentOwnerScope&) = delete;

private:
    GameObject* _previous;
};
}  // namespace detail

// A node of the scene: a name, an active flag, a Transform and a list of components.
// GameObjects are owned by the scene (the active one, or the persistent one after
// SceneManager::DontDestroyOnLoad); make them with Create or Instantiate and end them with
// engine::Destroy. Everyone else holds raw pointers only for the current call and
// engine::Ref<GameObject> beyond it.
class GameObject final : public Object {
public:
    // A new, active, empty object in the active scene, a child of parent (local placement
    // zero) or a root. While a template or a scene is being built its components awake when
    // the build ends; otherwise each component awakes as it is added.
    static GameObject& Create(std::string name, Transform* parent = nullptr);

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Activation: the hooks of the subtree follow at once (Awake of components that never
    // awoke, OnEnable, OnDisable).
    void SetActive(bool active);
    [[nodiscard]] bool ActiveSelf() const noexcept { return _activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const noexcept { return _activeInHierarchy; }

    [[nodiscard]] Transform& GetTransform() const noexcept { return *_transform; }

    // Constructs a T owned by this object (T derives from Component; a second Transform is
    // refused at compile time). See Component for when Awake and OnEnable run.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);

    // Components are searched in the order they were added; the Transform comes first.
    // "Is a T" uses dynamic_cast, so a base class or interface matches its implementations.
    template <typename T>
    [[nodiscard]] T* GetComponent() const;
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponents() const;

    // This object first, then the children depth first in order. Inactive objects are
    // skipped unless includeInactive.
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into found, cleared first, so a caller that asks every frame can reuse its buffer.
    template <typename T>
    void GetComponentsInChildren(bool includeInactive, std::vector<T*>& found) const;

    // The live list; it grows when components are added.
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const noexcept { return _components; }

    ~GameObject();

private:
    friend class Transform;
    friend class detail::SceneStore;
    friend bool IsPrepared(const GameObject& root);

    GameObject(std::string name, Transform* parent);

    void Attach(std::unique_ptr<Component> component);
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

    std::string _name;
    std::vector<std::unique_ptr<Component>> _components;
    // On the root of a prepared copy (see engine::Preparation): its components' first hooks, in
    // the order a build would have run them; null otherwise.
    std::unique_ptr<std::vector<Ref<Component>>> _preparedAwake;
    Transform* _transform = nullptr;
    std::size_t _storeIndex = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _persistent = false;  // meaningful on roots: survives scene loads
    bool _destroyRequested = false;
    bool _destroying = false;
};

// Destroys the object and its children at the end of the current frame (after the render
// phase): OnDisable and OnDestroy run then, and every Ref to them reads empty afterwards.
// Until then the object stays usable. Destroying twice, or a null pointer, does nothing.
void Destroy(GameObject& object);
void Destroy(GameObject* object);

// ---- inline definitions ----

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
    std::unique_ptr<T> component;
    {
        detail::ComponentOwnerScope owner(*this);
        component = std::make_unique<T>(std::forward<Args>(args)...);
    }
    T& result = *component;
    Attach(std::move(component));
    return result;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* found = detail::As<T>(component.get())) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (auto* match = detail::As<T>(component.get())) {
            found.push_back(match);
        }
    }
    return found;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <typename T>
void GameObject::GetComponentsInChildren(bool includeInactive, std::vector<T*>& found) const {
    found.clear();
    CollectInChildren(found, includeInactive, false);
}

}  // namespace engine

#include "platform/scene/Transform.h"

namespace engine {

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !_activeInHierarchy) {
        return;
    }
    for (const auto& component : _components) {
        if (auto* match = detail::As<T>(component.get())) {
            found.push_back(match);
            if (firstOnly) {
                return;
            }
        }
    }
    for (const Transform* child : _transform->Children()) {
        child->GetGameObject().CollectInChildren(found, includeInactive, firstOnly);
        if (firstOnly && !found.empty()) {
            return;
        }
    }
}

}  // namespace engine
