#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Task.h"

namespace Orvane {
class IServiceLocator;
}

namespace App {

// The game's start-up: every configured service, then the game's own four services.
class GameStartup {
public:
    // Registers the configuration "type" tags of every subsystem with the config asset database.
    // assetDir is where the audio clips and the economy's assets are found. Safe to call again.
    static void RegisterConfigTypes(const std::filesystem::path& assetDir);

    // Loads the start-up configuration "services" from assetDir/config, builds, initialises and
    // registers its services in locator (timing lines go to the console), then creates and
    // registers the level, skin and shop booster services. Fails with the first fault; a missing
    // or unreadable configuration fails with a message naming it. locator must outlive the task.
    // The configuration types must be registered first.
    static engine::Task<> Start(Orvane::IServiceLocator& locator, std::filesystem::path assetDir);

    // Registers the types and runs Start on the frame loop, one frame of frameDelta at a time,
    // until it ends or maxFrames have run. Answers true on success; otherwise *error says why.
    static bool Run(Orvane::IServiceLocator& locator, const std::filesystem::path& assetDir, std::string* error,
                    float frameDelta = 1.0f / 60.0f, int maxFrames = 1800);
};

}  // namespace App
