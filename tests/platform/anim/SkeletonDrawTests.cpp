/*
 * Checks with real pixels that a clip's rotation and a skeleton's mirroring combine in the right
 * order. SetUp writes a sprite, an atlas and a skeleton file to a temporary directory and makes a
 * software renderer over a small surface. Barrel loads that skeleton, draws it once without
 * running a frame and names the side on which the red row landed. The single test feeds it a table
 * of clips and scales, and TearDown removes the device, the surface and the files.
 */
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"

#include "platform/core/Time.h"
#include "platform/render/CameraView.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/ProcessState.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Draws a 4 x 4 pixel tank sprite facing up (red top row, "the barrel", on blue) through a
// skeleton onto an 8 x 8 software target at 4 pixels per unit, and reads where the barrel went.
class SkeletonDrawTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        std::random_device random;
        // The random number keeps test processes that run at the same time out of each other's
        // directories.
        _dir = fs::temp_directory_path() / ("tanks-anim-draw-" + std::to_string(random()));
        fs::create_directories(_dir);
        SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Rows are pitch bytes apart, which may be more than 4 x 4 bytes. RGBA32 fixes the
                // byte order as red, green, blue, alpha on every platform.
                auto* pixel = static_cast<std::uint8_t*>(art->pixels) + y * art->pitch + x * 4;
                pixel[0] = y == 0 ? 255 : 0;
                pixel[1] = 0;
                pixel[2] = y == 0 ? 0 : 255;
                pixel[3] = 255;
            }
        }
        ASSERT_EQ(IMG_SavePNG(art, (_dir / "tank.png").string().c_str()), 0);
        SDL_FreeSurface(art);
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the skeleton loads it.
        std::ofstream(_dir / "atlas.json")
            << R"({"image": "tank.png", "pixelsPerUnit": 4, "sprites": [{"name": "tank", "x": 0, "y": 0, "w": 4, "h": 4}]})";
        std::ofstream(_dir / "tank.json") << R"({"atlas": "atlas.json", "setup": "tank", "clips": [
            {"name": "Up", "duration": 1, "frames": ["tank"]},
            {"name": "Side", "duration": 1, "frames": ["tank"], "rotation": 90},
            {"name": "Down", "duration": 1, "frames": ["tank"], "rotation": 180}]})";

        _target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        _device = std::make_shared<RenderDevice>(SDL_CreateSoftwareRenderer(_target));
        ASSERT_NE(_device->Sdl(), nullptr);
    }
    void TearDown() override {
        // The device goes first because its renderer draws into the surface freed next.
        _device.reset();
        SDL_FreeSurface(_target);
        // With an error code remove_all reports a failure instead of throwing, so a leftover file
        // does not fail the test.
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
        ProcessTest::TearDown();
    }

    // Where the barrel points after drawing clip with the skeleton scales.
    std::string Barrel(const char* clip, float scaleX, float scaleY) {
        GameObject& tank = GameObject::Create("tank");
        auto& animation = tank.AddComponent<SkeletonAnimation>(SkeletonData::Load(_dir / "tank.json"));
        animation.GetAnimationState()->SetAnimation(0, clip, true);
        animation.GetSkeleton()->SetScaleX(scaleX);
        animation.GetSkeleton()->SetScaleY(scaleY);
        // Clearing to black keeps the barrel of an earlier case from being read as this one's.
        SDL_SetRenderDrawColor(_device->Sdl(), 0, 0, 0, 255);
        SDL_RenderClear(_device->Sdl());
        CameraView view;
        // This is half the view height: 8 pixels at 4 per unit are 2 units. The sprite is 1 unit
        // wide and lies centred.
        view.orthographicSize = 1.0f;
        view.target = {8, 8};
        RenderContext context(_device, view);
        animation.Draw(context);
        // Presenting flushes the draw commands SDL may have queued; without it the surface could
        // still hold old pixels.
        SDL_RenderPresent(_device->Sdl());
        Destroy(tank);
        // The sprite covers pixels 2 to 5; sample the middle of each edge.
        auto red = [&](int x, int y) {
            const auto* pixel = static_cast<const std::uint8_t*>(_target->pixels) + y * _target->pitch + x * 4;
            return pixel[0] > 128 && pixel[2] < 128;
        };
        // Names are appended, so a picture with red on two sides gives a joined word and one
        // without red gives an empty string; neither matches a case.
        std::string where;
        if (red(3, 2) && red(4, 2)) where += "up";
        if (red(3, 5) && red(4, 5)) where += "down";
        if (red(2, 3) && red(2, 4)) where += "left";
        if (red(5, 3) && red(5, 4)) where += "right";
        return where;
    }

    fs::path _dir;
    SDL_Surface* _target = nullptr;
    std::shared_ptr<RenderDevice> _device;
};

// Mirroring acts after rotation. Side turns the barrel from up to left, then a scaleX of -1 sends
// it right; mirrored first, an upright barrel would not change and would still end up left.
TEST_F(SkeletonDrawTest, ClipRotationAndSkeletonMirroringCompose) {
    struct Case {
        const char* clip;
        float scaleX, scaleY;
        const char* barrel;
    };
    // The hero's table: side clips face left and mirror to the right; vertical ones face down
    // and mirror up.
    const Case cases[] = {
        {"Up", 1.0f, 1.0f, "up"},     {"Side", 1.0f, 1.0f, "left"}, {"Side", -1.0f, 1.0f, "right"},
        {"Down", 1.0f, 1.0f, "down"}, {"Down", 1.0f, -1.0f, "up"},  {"Side", -1.0f, -1.0f, "right"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Barrel(c.clip, c.scaleX, c.scaleY), c.barrel) << c.clip << " " << c.scaleX << " " << c.scaleY;
    }
}

}  // namespace
}  // namespace engine
