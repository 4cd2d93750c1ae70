#include "platform/render/CameraView.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct ProjectionCase {
    Vector2 world;
    Vector2 screen;
};

TEST(CameraViewTest, WorldToScreenPutsTheCentreMidScreenAndWorldUpAsScreenUp) {
    // 720 pixels for 26 units: 27.69 px per unit, centre of a 26-cell map.
    const CameraView view{{12.5f, 12.5f}, 13.0f, {1280, 720}};
    const float ppu = 720.0f / 26.0f;
    const ProjectionCase cases[] = {
        {{12.5f, 12.5f}, {640.0f, 360.0f}},
        {{-0.5f, -0.5f}, {640.0f - 13.0f * ppu, 720.0f}},  // map's bottom-left corner at the screen bottom
        {{25.5f, 25.5f}, {640.0f + 13.0f * ppu, 0.0f}},    // top-right corner at the screen top
        {{13.5f, 12.5f}, {640.0f + ppu, 360.0f}},
        {{12.5f, 13.5f}, {640.0f, 360.0f - ppu}},  // one unit up is ppu pixels up
    };
    for (const auto& c : cases) {
        const Vector2 screen = view.WorldToScreen(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3f) << c.world.x << "," << c.world.y;
        const Vector2 back = view.ScreenToWorld(screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
    EXPECT_NEAR(view.VisibleWidth(), 26.0f * 1280.0f / 720.0f, 1e-4f);
}

TEST(CameraViewTest, SizeToFitShowsAtLeastTheLevelArea) {
    struct FitCase {
        float aspect;
        float size;
    };
    const FitCase cases[] = {
        {16.0f / 9.0f, 13.0f},  // 46.2 units across: the height decides
        {4.0f / 3.0f, 17.25f},  // narrower: the width decides
        {2.0f, 13.0f},
        {0.0f, 13.0f},  // no target yet: fall back to the height
    };
    for (const auto& c : cases) {
        const float size = CameraView::SizeToFit(46.0f, 26.0f, c.aspect);
        EXPECT_NEAR(size, c.size, 1e-4f) << c.aspect;
        if (c.aspect > 0.0f) {
            const CameraView view{{0.0f, 0.0f}, size, {static_cast<int>(c.aspect * 900.0f), 900}};
            EXPECT_GE(view.VisibleWidth(), 46.0f - 0.05f);
            EXPECT_GE(view.VisibleHeight(), 26.0f);
        }
    }
}

}  // namespace
}  // namespace engine
