#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "monetization/ads/contracts/IAdsBridge.h"

namespace Orvane::Internal {

// A pre-bid step between a full-screen bridge and an inner Amazon loader: the first load passes
// the inner loader's answer to the SDK as a local extra parameter of the ad unit
// ("amazon_ad_response" when ok, else "amazon_ad_error"); later loads answer (true, none) at once.
// Kept for a build that wires them; nothing in this game constructs one.
class AppLovinAmazonAdLoader : public IAmazonAdLoader {
public:
    using SetParameter = void (*)(std::string_view id, std::string_view key, std::string_view value);

    engine::Task<Result> Load() override;

protected:
    AppLovinAmazonAdLoader(std::string id, std::shared_ptr<IAmazonAdLoader> loader, SetParameter setParameter);

private:
    static engine::Task<Result> FirstLoad(std::string id, std::shared_ptr<IAmazonAdLoader> loader,
                                          SetParameter setParameter);

    std::string _id;
    std::shared_ptr<IAmazonAdLoader> _loader;
    bool _isFirstLoad = true;
    SetParameter _setParameter;
};

class AppLovinInterstitialAmazonAdLoader final : public AppLovinAmazonAdLoader {
public:
    AppLovinInterstitialAmazonAdLoader(std::string id, std::shared_ptr<IAmazonAdLoader> loader);
};

class AppLovinRewardedAmazonAdLoader final : public AppLovinAmazonAdLoader {
public:
    AppLovinRewardedAmazonAdLoader(std::string id, std::shared_ptr<IAmazonAdLoader> loader);
};

}  // namespace Orvane::Internal
