/*
 * Puts a camera, the level's tile map and a title into the scene. The map and the atlas are loaded
 * before the first object is created, so a failed load throws without leaving half a preview
 * behind. The camera gets its size during the build, and a component on the same object then
 * refits it as the aspect changes.
 */
#include "game/MapPreview.h"

#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/tilemap/TiledMapLoader.h"

#include <memory>

namespace App {

namespace {

constexpr float LevelViewWidth = 46.0f;   // world units the level camera must show across
constexpr float LevelViewHeight = 26.0f;  // and up

// Keeps the whole level area in view when the window is resized.
class FitLevelView : public engine::Component {
protected:
    void Update() override
    {
        // The camera is a sibling component, looked up on each update; without one there is
        // nothing to fit.
        engine::Camera* camera = GetGameObject().GetComponent<engine::Camera>();
        if (camera == nullptr) return;
        const float size = engine::CameraView::SizeToFit(LevelViewWidth, LevelViewHeight, camera->Aspect());
        // An exact comparison is enough: an unchanged aspect gives the same size again, and the
        // setter is then skipped.
        if (size != camera->OrthographicSize()) camera->SetOrthographicSize(size);
    }
};

}  // namespace

void BuildMapPreview(const std::filesystem::path& assetDir)
{
    auto tilemap = std::make_shared<engine::TilemapGroup>(
        engine::TiledMapLoader::LoadFile(assetDir / "levels" / "level_01.tmj"));
    auto atlas = engine::SpriteAtlas::Load(assetDir / "sprites" / "tiles.json");

    // Cells are centred on integer positions, so a 26-cell map spans -0.5 to 25.5.
    const float centreX = 12.5f, centreY = 12.5f;
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    // A view 46 units wide around x 12.5 runs from -10.5 to 35.5, which leaves 10 units free on
    // either side of the map.
    cameraObject.GetTransform().SetPosition({centreX, centreY, -10.0f});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetBackgroundColor(engine::Color::FromBytes(24, 26, 30));
    // Sized here as well, so the view already fits before the component's first update.
    camera.SetOrthographicSize(engine::CameraView::SizeToFit(LevelViewWidth, LevelViewHeight, camera.Aspect()));
    cameraObject.AddComponent<FitLevelView>();

    engine::GameObject& map = engine::GameObject::Create("LevelMap");
    // The half-cell shift puts the centre of cell (0, 0) on the origin, with its edges at -0.5 and
    // 0.5.
    map.GetTransform().SetPosition({-0.5f, -0.5f, 0.0f});
    engine::TilemapRenderer& renderer = map.AddComponent<engine::TilemapRenderer>();
    renderer.SetTilemap(tilemap);
    renderer.SetAtlas(atlas);
    renderer.SetSortingOrder(-100);

    engine::GameObject& title = engine::GameObject::Create("LevelTitle");
    // The anchor lies 1.5 units left of the map's edge at -0.5 and just under its top at 25.5.
    title.GetTransform().SetPosition({-2.0f, 24.0f, 0.0f});
    engine::TextLabel& label = title.AddComponent<engine::TextLabel>();
    label.SetText("LEVEL 1");
    label.SetHeight(1.2f);
    label.SetAlignment(engine::TextAlignment::Right);
}

}  // namespace App
