/*
 * Reads service names from the type's own record and raises the errors for a type that has none
 * and for a member marked more than once.
 */
#include "core/services/ServiceLocatorCache.h"

namespace Orvane::Internal {

ServiceLocatorCache& ServiceLocatorCache::Instance() {
    static ServiceLocatorCache instance;
    return instance;
}

const std::string& ServiceLocatorCache::GetServiceName(const Type& type) const {
    if (!type.HasServiceName()) {
        throw Exception("The requested service is not registered: " + type.Name());
    }
    return type.ServiceName();
}

void ServiceLocatorCache::ThrowMultipleInjectAttributes() { throw Exception("Multiple inject attributes"); }

}  // namespace Orvane::Internal
