/*
 * Turns a requested type into a fresh scene object: Choose picks a template entry, then Create
 * copies its template and finds the entity component on the copy. Remembered choices point into
 * _templates, so whatever changes that list must also clear them.
 */
#include "kit/entity/EntityFactory.h"

#include <algorithm>
#include <stdexcept>

#include "kit/entity/EntityExceptions.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

const EntityFactory::Entry* EntityFactory::Choose(const Type& type) {
    if (auto cached = _cachedTemplates.find(&type); cached != _cachedTemplates.end()) {
        return cached->second;
    }
    const Internal::ClassInfo* requested = Internal::ClassInfo::Find(type);
    // Without a ClassInfo no is-a test is possible. The miss is not remembered, so a later call
    // can succeed once the class is known.
    if (requested == nullptr) {
        return nullptr;
    }
    // List order decides: if A and B both derive from the requested class and A was added first, A
    // is made.
    for (const Entry& entry : _templates) {
        if (requested->IsAssignableFrom(*entry.entityClass)) {
            _cachedTemplates.emplace(&type, &entry);
            return &entry;
        }
    }
    return nullptr;
}

engine::Component* EntityFactory::Create(const Type& type) {
    const Entry* entry = Choose(type);
    const engine::Template* original = entry != nullptr ? entry->find() : nullptr;
    if (original == nullptr) {
        throw ArgumentNullException("Cannot find prefab for type " + type.FullName());
    }
    engine::GameObject& copy = engine::Instantiate(*original);
    for (const auto& component : copy.Components()) {
        const engine::Component& held = *component;
        // Compares exact types, so a component of a class derived from the entry's is passed over.
        if (Type::Of(typeid(held)) == entry->entityClass->GetType()) {
            return component.get();
        }
    }
    // The copy already exists in the scene, so it is removed before the throw.
    engine::Destroy(copy);
    throw std::logic_error("The template of " + entry->entityClass->FullName() + " carries no " +
                           entry->entityClass->FullName());
}

void EntityFactory::SortItems() {
    auto name = [](const Entry& entry) {
        const engine::Template* original = entry.find();
        // Entries whose template is not registered sort first, under the empty name.
        return original != nullptr ? original->name : std::string();
    };
    std::stable_sort(_templates.begin(), _templates.end(),
                     [&](const Entry& a, const Entry& b) { return name(a) < name(b); });
    std::vector<Entry> unique;
    for (const Entry& entry : _templates) {
        bool seen = std::any_of(unique.begin(), unique.end(),
                                [&](const Entry& kept) { return kept.entityClass == entry.entityClass; });
        if (!seen) {
            unique.push_back(entry);
        }
    }
    _templates = std::move(unique);
    _cachedTemplates.clear();
}

}  // namespace Orvane
