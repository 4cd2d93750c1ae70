/*
 * Stores builder functions by path or by component type and runs them to make new GameObjects.
 * Instantiate looks a path up through Templates::Get, creates an object named after the template
 * and lets the builder fill it, all between the scene store's BeginBuild and EndBuild. Preparation
 * brackets such builds in a BeginPrepare and EndPrepare pair, and FinishPrepared later hands the
 * waiting root back to the store.
 */
#include "platform/scene/Templates.h"

#include <map>
#include <unordered_map>

#include "platform/scene/SceneStore.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {

struct Registry {
    // The transparent comparator lets Find search with a string_view without building a
    // std::string.
    std::map<std::string, Template, std::less<>> byPath;
    std::unordered_map<std::type_index, Template> byType;
};

// Made on first use and never deleted, so registrations from static initialisers and lookups
// during exit both find a live registry.
Registry& TheRegistry() {
    static auto* registry = new Registry();
    return *registry;
}

// A path without a slash is its own name, and one ending in a slash gives an empty name: "A/B"
// gives "B", "A/" gives "".
std::string LastSegment(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Templates::Register(std::string path, Builder build) {
    if (!build) {
        throw std::invalid_argument("Templates::Register: the template \"" + path + "\" needs a builder");
    }
    // Taken before path is moved into the map key below.
    std::string name = LastSegment(path);
    TheRegistry().byPath.insert_or_assign(std::move(path), Template{std::move(name), std::move(build)});
}

void Templates::RegisterType(std::type_index type, std::string name, Builder build) {
    if (!build) {
        throw std::invalid_argument("Templates::RegisterType: the template \"" + name + "\" needs a builder");
    }
    TheRegistry().byType.insert_or_assign(type, Template{std::move(name), std::move(build)});
}

const Template* Templates::Find(std::string_view path) {
    auto& byPath = TheRegistry().byPath;
    auto found = byPath.find(path);
    return found == byPath.end() ? nullptr : &found->second;
}

const Template* Templates::FindType(std::type_index type) {
    auto& byType = TheRegistry().byType;
    auto found = byType.find(type);
    return found == byType.end() ? nullptr : &found->second;
}

const Template& Templates::Get(std::string_view path) {
    const Template* found = Find(path);
    if (found == nullptr) {
        throw std::invalid_argument("No template is registered under \"" + std::string(path) +
                                    "\"; register it with engine::Templates::Register first");
    }
    return *found;
}

void Templates::Clear() {
    TheRegistry().byPath.clear();
    TheRegistry().byType.clear();
}

GameObject& Instantiate(std::string_view path, Transform* parent) { return Instantiate(Templates::Get(path), parent); }

GameObject& Instantiate(const Template& original, Transform* parent) {
    // Copies, because the builder may re-register (and so replace) the very template it builds.
    std::string name = original.name;
    Templates::Builder build = original.build;
    if (!build) {
        throw std::invalid_argument("Instantiate: the template \"" + name + "\" has no builder");
    }
    auto& store = detail::SceneStore::Instance();
    store.BeginBuild();
    GameObject* copy = nullptr;
    try {
        copy = &GameObject::Create(std::move(name), parent);
        build(*copy);
    } catch (...) {
        // copy is still null when Create itself threw, and the builder may have destroyed the
        // object before throwing. Removal comes before EndBuild, so the half-built copy is gone
        // when the build closes.
        if (copy != nullptr && copy->IsAlive()) {
            store.DestroyNow(*copy);
        }
        store.EndBuild();
        throw;
    }
    store.EndBuild();
    return *copy;
}

Preparation::Preparation() : _begin(detail::SceneStore::Instance().BeginPrepare()) {}

Preparation::~Preparation() {
    if (_open) {
        detail::SceneStore::Instance().EndPrepare(_begin, nullptr);
    }
}

void Preparation::Close(GameObject& root) {
    if (!_open) {
        throw std::logic_error("Preparation::Close: already closed");
    }
    // Cleared first, so the destructor cannot end the preparation a second time even if EndPrepare
    // throws.
    _open = false;
    detail::SceneStore::Instance().EndPrepare(_begin, &root);
}

bool IsPrepared(const GameObject& root) { return root._preparedAwake != nullptr; }

void FinishPrepared(GameObject& root) {
    if (IsPrepared(root)) {
        detail::SceneStore::Instance().FinishPrepared(root);
    }
}

void detail::ThrowNoTypeTemplate(const char* typeName) {
    throw std::invalid_argument(std::string("No template is registered for the type ") + typeName +
                                "; register it with engine::Templates::RegisterType first");
}

void detail::ThrowTemplateLacksType(GameObject& copy, const char* typeName) {
    // Destroy acts at the end of the frame, so the name can still be read for the message.
    Destroy(copy);
    throw std::logic_error("The template \"" + copy.Name() + "\" registered for " + typeName +
                           " built no such component on its root");
}

}  // namespace engine
