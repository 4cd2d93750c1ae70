/*
 * Resolves a class to its live list, first by address, then by short name, making the list when
 * neither finds one.
 */
#include "kit/entity/TypeListCache.h"

namespace Orvane::Internal {

IListCache& TypeListCache::GetList(const ClassInfo& type) {
    if (auto known = _byClass.find(&type); known != _byClass.end()) {
        return *known->second;
    }
    const std::string& name = _nameCache.GetName(type);
    auto found = _caches.find(name);
    if (found == _caches.end()) {
        found = _caches.emplace(name, type.MakeList()).first;
    }
    // The plain pointer stays valid because _caches owns the list and nothing here erases it.
    _byClass.emplace(&type, found->second.get());
    return *found->second;
}

}  // namespace Orvane::Internal
