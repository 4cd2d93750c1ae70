/*
 * Stores a type's short name on the first request and answers later ones with the same string.
 */
#include "kit/entity/TypeNameCache.h"

namespace Orvane::Internal {

const std::string& TypeNameCache::GetName(const ClassInfo& type) {
    auto found = _cache.find(&type);
    if (found == _cache.end()) {
        found = _cache.emplace(&type, type.Name()).first;
    }
    return found->second;
}

}  // namespace Orvane::Internal
