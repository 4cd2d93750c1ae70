#pragma once

#include <functional>

#include "screens/level/LevelScene.h"

namespace App {

struct LevelViewDef;

// The scene "LevelScene": the level camera, the level host, and the screen's canvas with the HUD
// panels round the map (clock, enemies, hearts), the stage banner, the pause button and the
// on-screen controls, under the LevelScene that drives them. Laid out for 1280 x 720.
class LevelSceneTemplate {
public:
    // Registers the scene with the engine; hostDef gives the level host's designer values for
    // each new scene (its render layer is set here), levelCheck refuses a level before its build.
    // Registering again replaces the builder.
    static void Register(std::function<LevelViewDef()> hostDef, LevelCheckFunction levelCheck = {});
};

}  // namespace App
