/*
 * Opens the two scenes a start-up can lead to: a level, set up by a callback on the loaded scene
 * before its flows are shown, or the menu, which needs no set-up.
 */
#include "screens/splash/ServiceExtensions.h"

#include <string>

#include "presentation/scenes/ISceneManager.h"
#include "screens/level/LevelScene.h"
#include "screens/menu/MenuScene.h"

namespace App {

engine::Task<> ServiceExtensions::OpenLevel(Orvane::ISceneManager& manager, int level, ILevelService::GameMode mode) {
    const engine::Ref<LevelScene> scene =
        co_await manager.LoadScene<LevelScene>(std::string(LevelScene::SceneName), [level, mode](LevelScene& root) {
            root.LoadLevel(level, mode);
            return engine::CompletedTask();
        });
    // A Ref gives null for a scene that no longer exists; the task then completes without any
    // flows.
    if (LevelScene* opened = scene.Get()) co_await opened->ShowFlows();
}

engine::Task<> ServiceExtensions::OpenMenu(Orvane::ISceneManager& manager) {
    co_await Orvane::SceneManagerExtensions::LoadScene<MenuScene>(manager, MenuScene::SceneName);
}

}  // namespace App
