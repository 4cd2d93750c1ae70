#pragma once

#include "platform/core/Task.h"

namespace Orvane {
class IServiceLocator;
}

namespace App {

// The game's own persistent services, created after the configured start-up.
struct MetaServices {
    // Creates the level service, the hero and bomb skin services and the shop booster service over
    // the IDataManager and IInventoryManager that locator holds, initialises them side by side
    // and, once every one has finished, registers them in locator. Fails (registering nothing)
    // with "Cannot find the requested service: ..." when a dependency is missing, or with the
    // first initialisation that fails. locator must outlive the task.
    static engine::Task<> CreateAndRegister(Orvane::IServiceLocator& locator);
};

}  // namespace App
