/*
 * Checks how a layout element reserves room for a banner ad at the height the ads service reports,
 * converted from screen pixels into canvas units. The fixture registers a fake service in the
 * global locator, builds a scaled canvas with a panel, and instantiates layers from a template. A
 * test changes the fake's fields first and then raises an event, since the fields alone notify
 * nobody. Sizes are read straight after creation or after an event, with no frame run in between.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AdsTestSupport.h"
#include "core/observers/ObserverManager.h"
#include "core/services/ServiceLocator.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "monetization/ads/layout/BannerAdLayer.h"
#include "platform/core/Console.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

using Orvane::AdFormat;
using Orvane::BannerAdLayer;

// An ads service whose view-ad state the test sets; Raise tells its observers.
class ViewAdsService final : public Orvane::IAdsManager, public Orvane::ObserverManager<Orvane::AdsManagerObserver> {
public:
    using ObserverManager<Orvane::AdsManagerObserver>::AddObserver;

    [[nodiscard]] engine::Vector2 BannerAdAnchor() const override { return {}; }
    void SetBannerAdAnchor(engine::Vector2) override {}
    [[nodiscard]] engine::Vector2 RectAdAnchor() const override { return {}; }
    void SetRectAdAnchor(engine::Vector2) override {}
    engine::Task<> Initialize(float, std::function<void(bool)>) override { return engine::CompletedTask(); }
    engine::Task<> OpenInspector() override { return engine::CompletedTask(); }
    void DisableAds() override {}
    // The loaded and visible fields describe the banner alone. A rectangle ad reports false for
    // both whatever the test sets, yet still has a size of 300 x 250, so a layer that asked for
    // the wrong format would show a wrong height.
    [[nodiscard]] bool IsAdLoaded(AdFormat format) const override { return format == AdFormat::Banner && loaded; }
    [[nodiscard]] bool IsAdVisible(AdFormat format) const override { return format == AdFormat::Banner && visible; }
    [[nodiscard]] engine::Vector2 GetAdSize(AdFormat format) const override {
        return format == AdFormat::Banner ? size : engine::Vector2{300.0f, 250.0f};
    }
    [[nodiscard]] engine::Vector2 GetAdPosition(AdFormat) const override { return {}; }
    void SetAdVisible(AdFormat, bool) override {}
    void SetAdPosition(AdFormat, Orvane::AdPosition) override {}
    void SetAdPosition(AdFormat, engine::Vector2) override {}
    engine::Task<Orvane::AdShowResult> ShowFullScreenAd(AdFormat) override {
        return engine::Task<Orvane::AdShowResult>::FromResult({Orvane::AdResult::NotConfigured, "No ads"});
    }
    void Dispose() override {}

    void RaiseLoaded(AdFormat format) {
        // An observer may leave a callback unset, and calling an empty std::function throws, hence
        // the test before each call. Nothing here touches the loaded field, so a test has to set
        // it before raising.
        DispatchEvent([format](const Orvane::AdsManagerObserver& o) {
            if (o.OnLoaded) o.OnLoaded(format);
        });
    }
    void RaiseVisibility(AdFormat format, bool shown) {
        DispatchEvent([format, shown](const Orvane::AdsManagerObserver& o) {
            if (o.OnVisibilityChanged) o.OnVisibilityChanged(format, shown);
        });
    }

    bool loaded = false;
    bool visible = false;
    engine::Vector2 size{720.0f, 112.0f};  // screen pixels
};

// A 720 x 1280 screen; the layer sits under a panel on a canvas scaled from 1080 x 1920 with
// match weight 0.5, so a canvas unit is 2/3 of a pixel.
class BannerLayer : public AdsTests::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        ads = std::make_shared<ViewAdsService>();
        // The service has to be in the locator before a layer is created, because the tests expect
        // the right height as soon as Layer returns. The fixture keeps its own pointer to change
        // the fake's state and raise events later.
        Orvane::ServiceLocator::Instance().Provide(Orvane::Type::Of<Orvane::IAdsManager>(),
                                                   std::shared_ptr<Orvane::IAdsManager>(ads));
        engine::GameObject& root = engine::GameObject::Create("Canvas");
        root.AddComponent<engine::Canvas>();
        scaler = &root.AddComponent<engine::CanvasScaler>();
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
        scaler->SetMatchWidthOrHeight(0.5f);
        panel = &engine::GameObject::Create("Panel", &root.GetTransform());
        panel->AddComponent<engine::RectTransform>();
    }
    void TearDown() override {
        Orvane::ServiceLocator::Instance().Provide(Orvane::Type::Of<Orvane::IAdsManager>(), nullptr);
        AdsTest::TearDown();
    }

    // A copy of a layer template of width 500 and height 40 under parent; withScaler puts a
    // canvas scaler for a 720 x 1280 reference on the layer's own object.
    static engine::RectTransform& Layer(BannerAdLayer::UpdateMode mode, engine::GameObject* parent,
                                        bool withScaler = false) {
        // The template is registered anew on each call under the same name, so the latest mode and
        // scaler choice must replace the earlier ones; the 112-unit case below depends on it. The
        // starting height of 40 matches none of the heights the layer computes in these tests (0,
        // 112 and 168), so a 40 left in place shows that the layer did not write its size.
        engine::Templates::Register("Test/BannerRoom", [mode, withScaler](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>().SetSizeDelta({500.0f, 40.0f});
            if (withScaler) {
                root.AddComponent<engine::CanvasScaler>().SetReferenceResolution({720.0f, 1280.0f});
            }
            root.AddComponent<BannerAdLayer>().SetUpdateMode(mode);
        });
        engine::GameObject& copy =
            engine::Instantiate("Test/BannerRoom", parent != nullptr ? &parent->GetTransform() : nullptr);
        return *copy.GetComponent<engine::RectTransform>();
    }

    std::shared_ptr<ViewAdsService> ads;
    engine::CanvasScaler* scaler = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST_F(BannerLayer, VisibleOnlyTakesTheBannersHeightWhileItIsLoadedAndShown) {
    engine::RectTransform& rect = Layer(BannerAdLayer::UpdateMode::VisibleOnly, panel);
    EXPECT_EQ(rect.SizeDelta(), (engine::Vector2{500.0f, 0.0f})) << "no banner yet";
    ads->loaded = true;
    ads->RaiseLoaded(AdFormat::Banner);
    EXPECT_EQ(rect.SizeDelta().y, 0.0f) << "loaded but hidden";
    ads->visible = true;
    ads->RaiseVisibility(AdFormat::Banner, true);
    // Both screen ratios, 720 / 1080 and 1280 / 1920, are 2/3, so the match weight does not affect
    // the scale: 112 / (2/3) = 168.
    EXPECT_NEAR(rect.SizeDelta().y, 168.0f, 0.01f) << "112 pixels in canvas units";
    EXPECT_EQ(rect.SizeDelta().x, 500.0f) << "the width is never changed";

    // The field is already false while the rectangle events are raised, so a layer that reread the
    // banner's state on any event would collapse to 0 here. Staying at 168 shows that it filters
    // by format; the banner's own event then brings the change.
    ads->visible = false;
    ads->RaiseLoaded(AdFormat::Rect);
    ads->RaiseVisibility(AdFormat::Rect, false);
    EXPECT_NEAR(rect.SizeDelta().y, 168.0f, 0.01f) << "the rectangle ad's events change nothing";
    ads->RaiseVisibility(AdFormat::Banner, false);
    EXPECT_EQ(rect.SizeDelta().y, 0.0f);
}

TEST_F(BannerLayer, AlwaysTakesTheBannersHeightAndNoBannerOrNoScalerReservesNothing) {
    engine::RectTransform& always = Layer(BannerAdLayer::UpdateMode::Always, panel);
    EXPECT_NEAR(always.SizeDelta().y, 168.0f, 0.01f) << "hidden and not loaded";

    ads->size = {0.0f, 0.0f};  // a null view ad
    EXPECT_EQ(Layer(BannerAdLayer::UpdateMode::Always, panel).SizeDelta(), (engine::Vector2{500.0f, 0.0f}));

    ads->size = {720.0f, 112.0f};
    EXPECT_EQ(Layer(BannerAdLayer::UpdateMode::Always, nullptr).SizeDelta().y, 0.0f) << "no canvas scaler above";

    // This scaler's reference equals the 720 x 1280 screen, so its scale is 1 and 112 pixels stay
    // 112 units. Had the canvas's scaler been used, the result would be 168.
    EXPECT_NEAR(Layer(BannerAdLayer::UpdateMode::Always, panel, true).SizeDelta().y, 112.0f, 0.01f)
        << "the nearest scaler, here on the layer's own object, decides";
}

TEST_F(BannerLayer, ADestroyedLayerStopsHearingAndAMissingServiceIsReported) {
    engine::RectTransform& rect = Layer(BannerAdLayer::UpdateMode::VisibleOnly, panel);
    engine::Destroy(rect.GetGameObject());
    // The frame gives the destruction time to be carried out before the event is raised. From here
    // on rect refers to a destroyed object and must not be read, so the check is simply that
    // raising the event does no harm.
    engine::FrameLoop::RunFrame(0.1f);
    ads->loaded = true;
    ads->visible = true;
    ads->RaiseVisibility(AdFormat::Banner, true);  // must not reach the destroyed layer

    Orvane::ServiceLocator::Instance().Provide(Orvane::Type::Of<Orvane::IAdsManager>(), nullptr);
    // The capture has to exist before the layer does, since the error is logged while the layer is
    // being created. Without a service the template's height of 40 stays, even in Always mode.
    engine::ConsoleCapture console;
    engine::RectTransform& alone = Layer(BannerAdLayer::UpdateMode::Always, panel);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "IAdsManager"));
    EXPECT_EQ(alone.SizeDelta(), (engine::Vector2{500.0f, 40.0f}));
}

}  // namespace
