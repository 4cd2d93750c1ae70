/*
 * Lets ordinary blocking code wait for an asynchronous start. Run registers the types, begins the
 * coroutine and runs frames until the task completes or the frames are used up, then turns the
 * outcome into true or a message. Error lines captured from the console on the way are added to
 * that message.
 */
#include "game/GameStartup.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "core/config/ConfigAssetDatabase.h"
#include "core/services/ServiceLocatorConfig.h"
#include "platform/core/Console.h"
#include "platform/scene/FrameLoop.h"
#include "screens/splash/ServiceUtils.h"

namespace App {

void GameStartup::RegisterConfigTypes(const std::filesystem::path& assetDir) {
    ServiceUtils::RegisterConfigTypes(assetDir);
}

// assetDir is taken by value so that the coroutine has its own copy across suspensions. An
// exception thrown in the body is stored in the task, where Run finds it.
engine::Task<> GameStartup::Start(Orvane::IServiceLocator& locator, std::filesystem::path assetDir) {
    // The database keeps the configuration assets alive while the services are built from them.
    auto database = std::make_shared<Orvane::ConfigAssetDatabase>(assetDir / "config");
    auto config = database->Load<Orvane::ScriptableServiceLocatorConfig>("services");
    if (config == nullptr) {
        throw std::runtime_error("The start-up configuration 'services' in " + (assetDir / "config").string() +
                                 " cannot be loaded");
    }
    co_await ServiceUtils::Initialize(locator, *config, assetDir / "config" / "meta");
}

bool GameStartup::Run(Orvane::IServiceLocator& locator, const std::filesystem::path& assetDir, std::string* error,
                      float frameDelta, int maxFrames) {
    auto fail = [&](std::string text) {
        if (error != nullptr) *error = std::move(text);
        return false;
    };
    RegisterConfigTypes(assetDir);
    // A missing service is often the end of a configuration fault logged earlier: the failure
    // names those faults, so the reason is not lost among the other start-up lines.
    engine::ConsoleCapture console(true);
    engine::Task<> task = Start(locator, assetDir);
    // The defaults allow 1800 frames of 1/60 second, which is 30 seconds of frame time. A task
    // that is complete straight after Start runs no frame here.
    for (int frame = 0; frame < maxFrames && !task.IsCompleted(); ++frame) {
        engine::FrameLoop::RunFrame(frameDelta);
    }
    const auto because = [&console] {
        std::string faults;
        for (const auto& line : console.Lines()) {
            if (line.level != engine::LogLevel::Error) continue;
            // Faults A and B give " (after the configuration faults: A; B)"; without faults the
            // text stays empty and adds nothing to the message.
            faults += (faults.empty() ? " (after the configuration faults: " : "; ") + line.text;
        }
        return faults.empty() ? faults : faults + ")";
    };
    if (!task.IsCompleted()) {
        return fail("the start-up did not finish within " + std::to_string(maxFrames) + " frames" + because());
    }
    if (task.IsFaulted()) {
        try {
            // Called for its exception alone: Result rethrows what the task stored, which gives
            // the reason for the message.
            task.Result();
        } catch (const std::exception& e) {
            return fail(std::string("start-up failed: ") + e.what() + because());
        } catch (...) {
            return fail("start-up failed" + because());
        }
    }
    return true;
}

}  // namespace App
