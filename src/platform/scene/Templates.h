#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "platform/scene/GameObject.h"

namespace engine {

class Transform;

// A template ("prefab"): a builder that fills a fresh GameObject with its components, designer
// values and children. Copies are made by Instantiate.
struct Template {
    std::string name;  // name given to each copy's root object
    std::function<void(GameObject&)> build;
};

// Process-wide registry of templates, by resource path ("OV/Prefabs/Auxiliary/AudioPlayer") or
// by the exact type of the component on the copy's root (a subclass does not match).
// Registering a path or type again replaces its template.
class Templates {
public:
    using Builder = std::function<void(GameObject&)>;

    // Copies are named after the path's last segment ("AudioPlayer").
    static void Register(std::string path, Builder build);
    template <typename T>
    static void RegisterType(std::string name, Builder build);

    // nullptr when nothing is registered; the pointer stays valid until the entry is replaced
    // or the registry is cleared.
    [[nodiscard]] static const Template* Find(std::string_view path);
    template <typename T>
    [[nodiscard]] static const Template* FindType();

    // Throws std::invalid_argument naming the path when nothing is registered under it.
    [[nodiscard]] static const Template& Get(std::string_view path);

    // Forgets every template (test set-up; SceneManager::ResetForTests calls it).
    static void Clear();

private:
    static void RegisterType(std::type_index type, std::string name, Builder build);
    static const Template* FindType(std::type_index type);
};

// Builds a copy of the template as a child of parent (keeping the template's local placement)
// or as a root of the active scene, then runs the copy's Awake and OnEnable hooks (those of
// objects the builder left inactive wait for their activation). A builder that throws leaves
// nothing behind and the exception reaches the caller. Unknown paths throw
// std::invalid_argument naming the path.
GameObject& Instantiate(std::string_view path, Transform* parent = nullptr);
GameObject& Instantiate(const Template& original, Transform* parent = nullptr);

// Copies made ahead of their use, so that a pool can fill up before play. While a Preparation
// is open, objects are made and built as usual, but none of their hooks runs. Closed with the
// copy's root, the copy waits inactive and off the update walk, with no hook run (no Awake, no
// OnEnable). FinishPrepared then puts it in play as a copy made at that moment would be: it moves
// to the end of the update order (updating from the next frame on) and its components awake in
// the order they were added. A Preparation left unclosed (an exception) puts what it made in
// play as a build's end would. Preparations do not nest.
class Preparation {
public:
    Preparation();
    ~Preparation();
    Preparation(const Preparation&) = delete;
    Preparation& operator=(const Preparation&) = delete;

    void Close(GameObject& root);

private:
    std::size_t _begin;
    bool _open = true;
};

// True for the root of a prepared copy that FinishPrepared has not put in play yet.
[[nodiscard]] bool IsPrepared(const GameObject& root);
// Puts a prepared copy in play; does nothing for any other object.
void FinishPrepared(GameObject& root);

// The copy of the template registered for T, answered as its root's T. Throws
// std::invalid_argument when no template is registered for T, or std::logic_error when the
// built root carries no T (the copy is then destroyed at the end of the frame).
template <typename T>
T& Instantiate(Transform* parent = nullptr);

// ---- inline definitions ----

template <typename T>
void Templates::RegisterType(std::string name, Builder build) {
    RegisterType(std::type_index(typeid(T)), std::move(name), std::move(build));
}

template <typename T>
const Template* Templates::FindType() {
    return FindType(std::type_index(typeid(T)));
}

namespace detail {
[[noreturn]] void ThrowNoTypeTemplate(const char* typeName);
[[noreturn]] void ThrowTemplateLacksType(GameObject& copy, const char* typeName);
}  // namespace detail

template <typename T>
T& Instantiate(Transform* parent) {
    const Template* original = Templates::FindType<T>();
    if (original == nullptr) {
        detail::ThrowNoTypeTemplate(typeid(T).name());
    }
    GameObject& copy = Instantiate(*original, parent);
    T* root = copy.GetComponent<T>();
    if (root == nullptr) {
        detail::ThrowTemplateLacksType(copy, typeid(T).name());
    }
    return *root;
}

}  // namespace engine
