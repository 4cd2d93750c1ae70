#pragma once

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/entity/ClassInfo.h"

namespace Orvane::Internal {

class ITypeTreeCache {
public:
    virtual ~ITypeTreeCache() = default;
    // The types a type is filed under; the reference stays valid for the cache's life.
    [[nodiscard]] virtual const std::vector<const ClassInfo*>& GetTree(const ClassInfo& type) = 0;
};

// Files a class under the listed interfaces it implements and its class chain up to TRoot
// (TRoot included when inclusive), as [TRoot, ..., type, interfaces in reverse listing order].
// For Entity (inclusive, [IEntity, IEntityComponent]) a Monster deriving from Entity gets
// [Entity, Monster, IEntity]. Worked out once per type.
template <class TRoot>
class TypeTreeCache final : public ITypeTreeCache {
public:
    TypeTreeCache(bool inclusive, std::vector<const ClassInfo*> interfaces)
        : _inclusive(inclusive), _interfaces(std::move(interfaces)) {}

    const std::vector<const ClassInfo*>& GetTree(const ClassInfo& type) override {
        auto found = _cache.find(&type);
        if (found != _cache.end()) {
            return found->second;
        }
        std::vector<const ClassInfo*> tree;
        for (const ClassInfo* face : _interfaces) {
            if (face->IsAssignableFrom(type)) {
                tree.push_back(face);
            }
        }
        const ClassInfo& root = ClassInfo::Of<TRoot>();
        const ClassInfo* walk = &type;
        while (walk != nullptr && walk != &root) {
            tree.push_back(walk);
            walk = walk->Base();
        }
        if (walk == &root && _inclusive) {
            tree.push_back(&root);
        }
        std::reverse(tree.begin(), tree.end());
        return _cache.emplace(&type, std::move(tree)).first->second;
    }

private:
    bool _inclusive;
    std::vector<const ClassInfo*> _interfaces;
    std::unordered_map<const ClassInfo*, std::vector<const ClassInfo*>> _cache;
};

}  // namespace Orvane::Internal
