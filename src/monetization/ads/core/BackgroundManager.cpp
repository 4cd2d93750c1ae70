/*
 * Hands out one function-local static, whose initialisation C++ makes thread-safe.
 */
#include "monetization/ads/core/BackgroundManager.h"

namespace Orvane {

IBackgroundManager& BackgroundManager::Instance() {
    static BackgroundManager instance;
    return instance;
}

}  // namespace Orvane
