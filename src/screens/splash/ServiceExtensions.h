#pragma once

#include "gameplay/contracts/ILevelService.h"
#include "platform/core/Task.h"

namespace Orvane {
class ISceneManager;
}

namespace App {

// The two ways the screens open a scene.
struct ServiceExtensions {
    // Loads "LevelScene", starts level (0-based) of mode in it while the fade covers the screen,
    // and completes once the level's intro has played.
    static engine::Task<> OpenLevel(Orvane::ISceneManager& manager, int level, ILevelService::GameMode mode);
    // Loads "MenuScene".
    static engine::Task<> OpenMenu(Orvane::ISceneManager& manager);
};

}  // namespace App
