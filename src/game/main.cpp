// The game executable. It opens the splash, which starts every configured service and leaves
// for the menu (or, on a first run, the first story level), in a window or, headless, drawn in
// software into a surface.

#include "game/CommandLine.h"
#include "game/GameBoot.h"
#include "game/InputScript.h"
#include "platform/core/Application.h"
#include "platform/core/Console.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/device/RunClock.h"
#include "platform/input/Input.h"
#include "platform/render/Font.h"
#include "platform/render/RenderError.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/tilemap/TiledMapLoader.h"
#include "platform/ui/UISystem.h"
#include "screens/level/LevelScene.h"
#include "screens/splash/SplashScene.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#ifndef TANKS_VERSION
#define TANKS_VERSION "dev"
#endif

namespace {

constexpr int DefaultHeadlessFrames = 60;
constexpr float HeadlessFrameDelta = 1.0f / 60.0f;

// A display is reachable only when one is named and SDL's video driver is a real one.
bool DisplayReachable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::unique_ptr<engine::Window> OpenWindow(bool headless) {
    engine::WindowDef def;
    def.title = "Tanks";
    if (!headless) {
        try {
            return engine::Window::Create(def);
        } catch (const engine::RenderError& e) {
            engine::Console::Warning(std::string("No window (") + e.what() + "); drawing headless");
        }
    }
    def.headless = true;
    return engine::Window::Create(def);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = App::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::fprintf(stderr, "tanks: %s\n%s", error.c_str(), App::CommandLine::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(App::CommandLine::Usage(), stdout);
        return 0;
    }
    if (!options->dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options->dataDir, ec);
        if (ec) {
            std::fprintf(stderr, "tanks: cannot use the data folder %s: %s\n", options->dataDir.string().c_str(),
                         ec.message().c_str());
            return 1;
        }
        engine::DataFolder::Set(options->dataDir);  // before anything opens the preference store
    }

    const bool headless = options->headless || !DisplayReachable();
    // Headless runs play silently: without a sound card the real drivers only print the sound
    // library's errors. SDL_AUDIODRIVER still picks a driver when set.
    if (headless) ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!engine::RunClock::Start(&error)) {
        std::fprintf(stderr, "tanks: SDL cannot start: %s\n", error.c_str());
        return 1;
    }

    int exitCode = 0;
    try {
        const std::filesystem::path assetDir = TANKS_ASSET_DIR;
        engine::Fonts::SetDefaultPath(engine::Fonts::FindDefault(assetDir));
        // Nobody can press a headless ad's close button: it closes by itself after its time.
        engine::MaxSdk::SetAutoClose(headless);
        std::optional<App::InputScript> script;
        if (!options->input.empty()) {
            script = App::InputScript::Load(options->input, &error);
            if (!script) throw std::runtime_error(error);
        }
        std::unique_ptr<engine::Window> window = OpenWindow(headless);
        window->SetCaptureFrames(!options->screenshot.empty() || (script && script->TakesScreenshots()));
        const engine::PixelSize size = window->Size();
        std::printf("tanks %s: %s %d x %d\n", TANKS_VERSION,
                    window->IsHeadless() ? "drawn headless at" : "in a window of", size.width, size.height);
        if (window->IsHeadless()) {
            // No browser to hand a link to: the link is written out instead.
            engine::DeviceConfig device;
            device.openUrl = [](std::string_view url) {
                std::printf("tanks: would open %s\n", std::string(url).c_str());
                return true;
            };
            engine::Device::Configure(std::move(device));
        }

        if (options->seed) engine::Random::Seed(*options->seed);

        engine::PhaseRegistration input = engine::Input::Attach();
        engine::PhaseRegistration render = engine::RenderSystem::Attach(*window);
        engine::UIAttachment ui = engine::UISystem::Attach();
        App::LevelScene::SetEventReporter([](const std::string& line) { std::printf("%s\n", line.c_str()); });
        std::string startFailure;
        App::GameBoot::RegisterScenes(assetDir, [&startFailure](const std::string& reason) { startFailure = reason; });
        engine::Forget(engine::SceneManager::LoadSceneAsync(App::SplashScene::SceneName), "opening the splash");

        const int frameLimit = options->frames.value_or(window->IsHeadless() ? DefaultHeadlessFrames : 0);
        // A screenshot step of the script saves the frame last drawn; a failed one fails the run.
        const auto saveScreenshot = [&](const std::filesystem::path& file) {
            std::string why;
            if (window->SaveScreenshot(file, &why)) {
                std::printf("tanks: screenshot saved to %s\n", file.string().c_str());
            } else {
                std::fprintf(stderr, "tanks: %s\n", why.c_str());
                exitCode = 1;
            }
        };
        engine::RunClock clock;
        int frames = 0;
        // A window shows a failed start until it is closed; a headless run ends at once.
        while ((frameLimit == 0 || frames < frameLimit) && !engine::Input::QuitRequested() &&
               App::LevelScene::Unplayable().empty() && (startFailure.empty() || !window->IsHeadless())) {
            const float elapsed = clock.Tick();
            const float delta = window->IsHeadless() ? HeadlessFrameDelta : elapsed;
            if (script) script->Apply(engine::Time::TimeSinceStart(), saveScreenshot);
            engine::FrameLoop::RunFrame(delta);
            ++frames;
            // The window's loop keeps to the target frame rate; a headless run is never paced.
            if (!window->IsHeadless()) clock.Pace(engine::Application::TargetFrameRate());
        }
        const double seconds = clock.SecondsSinceStart();
        std::printf("tanks: %d frames, %.2f ms per frame\n", frames, frames > 0 ? seconds * 1000.0 / frames : 0.0);

        if (!options->screenshot.empty()) {
            if (window->SaveScreenshot(options->screenshot, &error)) {
                std::printf("tanks: screenshot saved to %s\n", options->screenshot.string().c_str());
            } else {
                std::fprintf(stderr, "tanks: %s\n", error.c_str());
                exitCode = 1;
            }
        }
        ui.Reset();
        render.Reset();
        input.Reset();
        if (!startFailure.empty()) {
            std::fprintf(stderr, "tanks: start-up failed: %s\n", startFailure.c_str());
            exitCode = 1;
        }
        if (!App::LevelScene::Unplayable().empty()) {
            std::fprintf(stderr, "tanks: %s\n", App::LevelScene::Unplayable().c_str());
            exitCode = 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tanks: %s\n", e.what());
        exitCode = 1;
    }
    engine::Fonts::Clear();
    engine::RunClock::Stop();
    return exitCode;
}
