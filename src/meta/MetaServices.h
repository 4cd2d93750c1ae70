#pragma once

#include <filesystem>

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
    //
    // metaConfigFolder, when given, holds the designers' hero skin table (hero_skins.json, see
    // SkinHelper::LoadSkinConfigs); without it the built-in table applies.
    static engine::Task<> CreateAndRegister(Orvane::IServiceLocator& locator,
                                            std::filesystem::path metaConfigFolder = {});
};

}  // namespace App
