#pragma once

#include <string>

#include "monetization/ads/contracts/IAdsBridge.h"
#include "platform/sdk/MaxSdk.h"

namespace Orvane::Internal {

// The SDK side of a view ad: created at bottom centre by Initialize, loaded and refreshed by the
// SDK itself; every load or load failure after that reaches the callback. Position and Size are
// screen pixels (the SDK's layout times its screen density). Subscriptions end with the bridge.
class AppLovinViewAdBridge : public IBannerAdBridge {
public:
    ~AppLovinViewAdBridge() override;
    AppLovinViewAdBridge(const AppLovinViewAdBridge&) = delete;
    AppLovinViewAdBridge& operator=(const AppLovinViewAdBridge&) = delete;

    void Initialize(LoadCallback loadCallback) override;
    [[nodiscard]] bool IsLoaded() const override { return _isLoaded; }
    [[nodiscard]] engine::Vector2 Position() const override { return _position; }
    [[nodiscard]] engine::Vector2 Size() const override { return _size; }
    void SetVisible(bool visible) override;
    void SetPosition(AdPosition position) override;
    void SetPosition(float x, float y) override;
    void Dispose() override;

protected:
    AppLovinViewAdBridge(engine::MaxAdKind kind, std::string id, engine::Vector2 unscaledSize);

    // The view's creation and, for the banner, its extra settings.
    virtual void Create() = 0;

    std::string _id;

private:
    engine::MaxAdKind _kind;
    bool _isLoaded = false;
    engine::Vector2 _position{0.0f, 0.0f};
    engine::Vector2 _size{0.0f, 0.0f};
    int _loadedSubscription = 0;
    int _failedSubscription = 0;
};

// The banner: adaptive (the screen's width by the SDK's adaptive height) or 320 x 50 (728 x 90
// on a tablet).
class AppLovinBannerAdBridge final : public AppLovinViewAdBridge {
public:
    AppLovinBannerAdBridge(std::string id, bool isAdaptive);

private:
    void Create() override;
    static engine::Vector2 UnscaledSize(bool isAdaptive);

    bool _isAdaptive;
};

// The medium rectangle, 300 x 250.
class AppLovinRectAdBridge final : public AppLovinViewAdBridge {
public:
    explicit AppLovinRectAdBridge(std::string id);

private:
    void Create() override;
};

}  // namespace Orvane::Internal
