#include "kit/entity/TypeListCache.h"

namespace Orvane::Internal {

IListCache& TypeListCache::GetList(const ClassInfo& type) {
    const std::string& name = _nameCache.GetName(type);
    auto found = _caches.find(name);
    if (found == _caches.end()) {
        found = _caches.emplace(name, type.MakeList()).first;
    }
    return *found->second;
}

}  // namespace Orvane::Internal
