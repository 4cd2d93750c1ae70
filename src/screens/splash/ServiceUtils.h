#pragma once

#include <filesystem>

#include "platform/core/Task.h"

namespace Orvane {
class IServiceLocator;
class IServiceLocatorConfig;
}  // namespace Orvane

namespace App {

// Builds every service of the game.
struct ServiceUtils {
    // Registers the configuration "type" tags of every subsystem with the config asset database
    // and the screens' dialog templates. assetDir is where the audio clips and the economy's
    // assets are found. Safe to call again.
    static void RegisterConfigTypes(const std::filesystem::path& assetDir);

    // Every configured service built, initialised and registered in locator; then the game's
    // level, skin and shop booster services created, initialised side by side and registered;
    // then ads switched off for good once the player owns "remove_ads" (now, or whenever the store
    // later reports a positive balance of it). Fails with the first fault: a service that cannot be
    // built or initialised, a missing ads, data, inventory or store service ("Cannot find the
    // requested service: ..."), or a failing initialisation of one of the game's services (none of
    // the four is then registered). locator and config must outlive the task.
    //
    // metaConfigFolder, when given, holds the designers' hero skin table.
    static engine::Task<> Initialize(Orvane::IServiceLocator& locator, const Orvane::IServiceLocatorConfig& config,
                                     std::filesystem::path metaConfigFolder = {});
};

}  // namespace App
