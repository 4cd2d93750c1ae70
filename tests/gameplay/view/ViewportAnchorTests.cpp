/*
 * Checks how a viewport handler turns a unit size and the target's aspect into a camera size and
 * nine anchor points. Each test with a camera sets the target size and creates that camera through
 * MakeCamera, then adds the handler to the same object, which computes its values on being added.
 * Later tests cover when those values are refreshed and what remains without a camera.
 */
#include <gtest/gtest.h>

#include "gameplay/view/ViewportAnchor.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/ProcessState.h"

namespace {

using App::ViewportHandler;
using engine::Vector3;

class ViewportAnchors : public testsupport::ProcessTest {
protected:
    void TearDown() override {
        // The target size is static and MakeCamera changes it, so it is put back for tests that
        // run later in the same process.
        engine::RenderSystem::SetTargetSize({1280, 720});
        ProcessTest::TearDown();
    }

    // A camera object at (x, y) on a target of width x height pixels.
    static engine::Camera& MakeCamera(float x, float y, int width, int height) {
        // The target size comes first because the handler derives its aspect from it as soon as it
        // is added.
        engine::RenderSystem::SetTargetSize({width, height});
        engine::GameObject& object = engine::GameObject::Create("camera");
        object.GetTransform().SetPosition({x, y, -10.0f});
        return object.AddComponent<engine::Camera>();
    }
};

// With the width fixed at 26 and an aspect of 200 / 100 = 2, the height is 13. The orthographic
// size is half the height, hence 6.5.
TEST_F(ViewportAnchors, LandscapeFixesTheWidth) {
    engine::Camera& camera = MakeCamera(0, 0, 200, 100);
    auto& viewport =
        camera.GetGameObject().AddComponent<ViewportHandler>(26.0f, ViewportHandler::Constraint::Landscape);
    EXPECT_FLOAT_EQ(viewport.Aspect(), 2.0f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 6.5f);
    EXPECT_FLOAT_EQ(viewport.Height(), 13.0f);
    EXPECT_FLOAT_EQ(viewport.Width(), 26.0f);
}

// Passes no constraint, so it also pins Portrait as the default. Here the unit size is the height:
// 10 gives a camera size of 5, and an aspect of 0.5 gives a width of 5.
TEST_F(ViewportAnchors, PortraitFixesTheHeightAndPlacesTheNineAnchors) {
    engine::Camera& camera = MakeCamera(3, 4, 100, 200);
    auto& viewport = camera.GetGameObject().AddComponent<ViewportHandler>(10.0f);
    EXPECT_EQ(viewport.GetConstraint(), ViewportHandler::Constraint::Portrait);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5.0f);
    EXPECT_FLOAT_EQ(viewport.Height(), 10.0f);
    EXPECT_FLOAT_EQ(viewport.Width(), 5.0f);

    // The camera stands at (3, 4) and sees 5 x 10 units, so x runs over 3 ± 2.5 and y over 4 ± 5.
    // The anchors lie at z = 0 although the camera is at -10.
    const struct {
        const char* name;
        Vector3 actual, expected;
    } anchors[] = {
        {"BottomLeft", viewport.BottomLeft(), {0.5f, -1, 0}},   {"BottomCenter", viewport.BottomCenter(), {3, -1, 0}},
        {"BottomRight", viewport.BottomRight(), {5.5f, -1, 0}}, {"MiddleLeft", viewport.MiddleLeft(), {0.5f, 4, 0}},
        {"MiddleCenter", viewport.MiddleCenter(), {3, 4, 0}},   {"MiddleRight", viewport.MiddleRight(), {5.5f, 4, 0}},
        {"TopLeft", viewport.TopLeft(), {0.5f, 9, 0}},          {"TopCenter", viewport.TopCenter(), {3, 9, 0}},
        {"TopRight", viewport.TopRight(), {5.5f, 9, 0}},
    };
    for (const auto& anchor : anchors) {
        SCOPED_TRACE(anchor.name);
        EXPECT_FLOAT_EQ(anchor.actual.x, anchor.expected.x);
        EXPECT_FLOAT_EQ(anchor.actual.y, anchor.expected.y);
        EXPECT_FLOAT_EQ(anchor.actual.z, 0.0f);
    }
}

// A unit size of 4 on a square target puts the right edge 2 from the centre. Moving the camera to
// x = 10 changes nothing until SetUnitSize(8) recomputes, giving 10 + 4 = 14.
TEST_F(ViewportAnchors, AnchorsFollowOnlyANewUnitSize) {
    engine::Camera& camera = MakeCamera(0, 0, 100, 100);
    auto& viewport = camera.GetGameObject().AddComponent<ViewportHandler>(4.0f);
    EXPECT_FLOAT_EQ(viewport.TopRight().x, 2.0f);

    camera.GetTransform().SetPosition({10, 0, -10});
    EXPECT_FLOAT_EQ(viewport.TopRight().x, 2.0f);  // stale until recomputed
    viewport.SetUnitSize(8.0f);
    EXPECT_FLOAT_EQ(viewport.UnitSize(), 8.0f);
    EXPECT_FLOAT_EQ(viewport.TopRight().x, 14.0f);
    EXPECT_FLOAT_EQ(viewport.TopRight().y, 4.0f);

    // A size the camera refuses leaves its last one, and the anchors say what is really visible.
    engine::ConsoleCapture console;
    // The camera stays at 4, so the height reads 2 x 4 = 8 instead of the requested 0: it follows
    // the camera, not the unit size.
    viewport.SetUnitSize(0.0f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 4.0f);
    EXPECT_FLOAT_EQ(viewport.Height(), 8.0f);
}

TEST_F(ViewportAnchors, WithoutACameraItLogsAndStaysZero) {
    // Capture has to start before the component is added, because the error is logged at that
    // moment.
    engine::ConsoleCapture console;
    engine::GameObject& object = engine::GameObject::Create("no camera");
    auto& viewport = object.AddComponent<ViewportHandler>(10.0f);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "needs a Camera"));
    // A later resize must also cope with the missing camera: sizes and anchors stay zero and the
    // aspect stays at its fallback of 1.
    viewport.SetUnitSize(12.0f);
    EXPECT_EQ(viewport.Height(), 0.0f);
    EXPECT_EQ(viewport.TopRight(), (Vector3{}));
    EXPECT_FLOAT_EQ(viewport.Aspect(), 1.0f);
}

}  // namespace
