/*
 * Keeps a process-wide map from Type address to ClassInfo, filled when ClassInfo::Of first meets a
 * class and read by Find.
 */
#include "kit/entity/ClassInfo.h"

#include <unordered_map>

namespace Orvane::Internal {

namespace {
std::unordered_map<const Type*, const ClassInfo*>& Registry() {
    // Built on first use, so a registration during static initialisation finds it ready.
    static std::unordered_map<const Type*, const ClassInfo*> registry;
    return registry;
}
}  // namespace

void ClassInfo::Register(const ClassInfo& info) { Registry().emplace(&info.GetType(), &info); }

const ClassInfo* ClassInfo::Find(const Type& type) {
    auto found = Registry().find(&type);
    return found == Registry().end() ? nullptr : found->second;
}

}  // namespace Orvane::Internal
