/*
 * Gives the tracker its GUID before starting it, then answers true without checking the tracker's
 * state.
 */
#include "monetization/KochavaBridge.h"

#include "platform/sdk/KochavaTracker.h"

namespace Orvane::Internal {

engine::Task<bool> KochavaBridge::Initialize() {
    auto& tracker = engine::KochavaTracker::Instance();
    tracker.SetRegisteredAndroidAppGuid(_guid);
    tracker.Start();
    co_return true;
}

}  // namespace Orvane::Internal
