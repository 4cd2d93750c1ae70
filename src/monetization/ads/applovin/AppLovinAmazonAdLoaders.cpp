/*
 * Passes the answer of an Amazon loader to the MAX SDK once, on the first load; the two subclasses
 * differ only in the SDK setter they plug in as a function pointer.
 */
#include "monetization/ads/applovin/AppLovinAmazonAdLoaders.h"

#include <utility>

#include "platform/sdk/MaxSdk.h"

namespace Orvane::Internal {

AppLovinAmazonAdLoader::AppLovinAmazonAdLoader(std::string id, std::shared_ptr<IAmazonAdLoader> loader,
                                               SetParameter setParameter)
    : _id(std::move(id)), _loader(std::move(loader)), _setParameter(setParameter) {}

engine::Task<IAmazonAdLoader::Result> AppLovinAmazonAdLoader::Load() {
    if (!_isFirstLoad) {
        return engine::Task<Result>::FromResult({true, std::nullopt});
    }
    // Cleared before the inner load starts, so a second call made meanwhile does not start another
    // one, and a failed first load is not repeated.
    _isFirstLoad = false;
    return FirstLoad(_id, _loader, _setParameter);
}

// Static and fed by value, so the coroutine owns its id and loader and does not depend on this
// object during the wait.
engine::Task<IAmazonAdLoader::Result> AppLovinAmazonAdLoader::FirstLoad(std::string id,
                                                                        std::shared_ptr<IAmazonAdLoader> loader,
                                                                        SetParameter setParameter) {
    Result result = co_await loader->Load();
    setParameter(id, result.first ? "amazon_ad_response" : "amazon_ad_error", result.second.value_or(""));
    co_return result;
}

AppLovinInterstitialAmazonAdLoader::AppLovinInterstitialAmazonAdLoader(std::string id,
                                                                       std::shared_ptr<IAmazonAdLoader> loader)
    : AppLovinAmazonAdLoader(std::move(id), std::move(loader), &engine::MaxSdk::SetInterstitialLocalExtraParameter) {}

AppLovinRewardedAmazonAdLoader::AppLovinRewardedAmazonAdLoader(std::string id, std::shared_ptr<IAmazonAdLoader> loader)
    : AppLovinAmazonAdLoader(std::move(id), std::move(loader), &engine::MaxSdk::SetRewardedAdLocalExtraParameter) {}

}  // namespace Orvane::Internal
