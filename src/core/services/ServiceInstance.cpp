/*
 * Raises the cast error under the object's dynamic class; a null instance never reaches it.
 */
#include "core/services/ServiceInstance.h"

namespace Orvane {

void ServiceInstance::ThrowCast(const Type& wanted) const {
    throw InvalidCastException("Unable to cast object of type '" + _runtime->FullName() + "' to type '" +
                               wanted.FullName() + "'.");
}

}  // namespace Orvane
