/*
 * Keeps a process-wide list of reset steps, sorted on insertion with the highest layer first, so
 * that a reset only has to walk it from the front before the fixed run of platform resets.
 */
#include "support/ProcessState.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/anim/Tweens.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/FirebaseAnalytics.h"
#include "platform/sdk/FirebaseApp.h"
#include "platform/sdk/FirebaseRemoteConfig.h"
#include "platform/sdk/KochavaTracker.h"
#include "platform/sdk/MaxSdk.h"

namespace testsupport {
namespace {

// The function-local static is built on the first call, so namespace-scope initialisers in other
// source files can add steps whatever order those files are initialised in.
std::vector<std::pair<ResetLayer, void (*)()>>& Steps() {
    static std::vector<std::pair<ResetLayer, void (*)()>> steps;
    return steps;
}

}  // namespace

bool AddResetStep(ResetLayer layer, void (*step)()) {
    auto& steps = Steps();
    // Only the function pointer is compared: a step added again under another layer keeps its
    // first place.
    const auto known =
        std::find_if(steps.begin(), steps.end(), [step](const auto& entry) { return entry.second == step; });
    if (known == steps.end()) {
        // Highest layer first; within a layer in the order added.
        const auto at =
            std::find_if(steps.begin(), steps.end(), [layer](const auto& entry) { return entry.first < layer; });
        // Core, Game, then Kit end up as Game, Kit, Core; with no lower layer in the list, at is
        // end() and the step goes last.
        steps.insert(at, {layer, step});
    }
    return true;
}

void ResetProcessState() {
    for (const auto& [layer, step] : Steps()) step();
    engine::SceneManager::ResetForTests();
    engine::Tweens::ResetForTests();
    engine::Input::Reset();
    engine::Keyboard::Reset();
    engine::Device::Reset();
    engine::MaxSdk::Reset();
    engine::KochavaTracker::Reset();
    engine::FirebaseAnalytics::Reset();
    engine::FirebaseApp::Reset();
    engine::FirebaseRemoteConfig::Reset();
    engine::Physics2D::ResetSettings();
    engine::FrameClock::Reset();
    engine::Random::Seed(DefaultRandomSeed);
}

}  // namespace testsupport
