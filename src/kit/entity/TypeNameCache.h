#pragma once

#include <string>
#include <unordered_map>

#include "kit/entity/ClassInfo.h"

namespace Orvane::Internal {

class ITypeNameCache {
public:
    virtual ~ITypeNameCache() = default;
    // The type's short name without namespace ("Bullet"), worked out once per type.
    [[nodiscard]] virtual const std::string& GetName(const ClassInfo& type) = 0;
};

class TypeNameCache final : public ITypeNameCache {
public:
    const std::string& GetName(const ClassInfo& type) override;

private:
    std::unordered_map<const ClassInfo*, std::string> _cache;
};

namespace TypeNameCacheExtensions {
template <class T>
[[nodiscard]] const std::string& GetName(ITypeNameCache& cache) {
    return cache.GetName(ClassInfo::Of<T>());
}
}  // namespace TypeNameCacheExtensions

}  // namespace Orvane::Internal
