#pragma once

// Fakes shared by the ads tests: an analytics service and a log that record what they hear, and
// a full-screen ad and view bridge whose answers the test gives by hand.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../MonetizationTestSupport.h"
#include "core/log/ILogManager.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/contracts/IAd.h"
#include "monetization/ads/contracts/IAdsBridge.h"
#include "monetization/ads/core/BackgroundManager.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "presentation/PresentationConfigTypes.h"
#include "presentation/overlay/BlockDialog.h"

namespace AdsTests {

// Every event as "name {k=v ...}" and every revenue report as "revenue ...", in order.
class RecordingAnalytics final : public Orvane::IAnalyticsManager {
public:
    using IAnalyticsManager::LogEvent;

    engine::Task<> Initialize(float) override { return engine::CompletedTask(); }
    void DisableAnalytics() override {}
    void PushScreen(std::string) override {}
    bool PopScreen() override { return false; }
    void PushParameter(std::string, Orvane::AnalyticsValue) override {}
    bool PopParameter(std::string_view) override { return false; }
    void LogEvent(std::string_view name, Orvane::AnalyticsParameters& parameters) override {
        events.push_back(std::string(name) + " {" + MonetizationTests::Describe(parameters) + "}");
    }
    void LogAdRevenue(Orvane::AdNetwork network, std::string_view monetizationNetwork, double revenue,
                      std::string_view currencyCode, Orvane::AdFormat format, std::string_view adUnit) override {
        events.push_back(engine::Format("revenue {0} {1} {2} {3} {4} {5}", static_cast<int>(network),
                                        monetizationNetwork, revenue, currencyCode, Orvane::ToString(format), adUnit));
    }

    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

// Every log line as "<member>: <message>".
class RecordingLog final : public Orvane::ILogManager {
public:
    using ILogManager::Log;

    engine::Task<> Initialize(float) override { return engine::CompletedTask(); }
    void Log(std::string_view message, std::string_view memberName, std::string_view sourceFilePath,
             int sourceLineNumber) override {
        lines.push_back(std::string(sourceFilePath) + ":" + std::to_string(sourceLineNumber) + " " +
                        std::string(memberName) + ": " + std::string(message));
    }

    std::vector<std::string> lines;
};

// A full-screen ad whose loads and shows the test answers; it counts the calls it gets.
class FakeFullScreenAd final : public Orvane::Internal::IFullScreenAd,
                               public Orvane::ObserverManager<Orvane::Internal::AdObserver> {
public:
    using ObserverManager<Orvane::Internal::AdObserver>::AddObserver;

    engine::Task<Orvane::AdShowResult> Show() override {
        ++shows;
        if (showThrows) {
            throw std::runtime_error("ad broke");
        }
        show = {};
        return show.GetTask();
    }
    [[nodiscard]] bool IsLoaded() const override { return loaded; }
    void Initialize() override { ++initializations; }
    engine::Task<bool> Load() override {
        ++loads;
        if (loadThrows) {
            throw std::runtime_error("load broke");
        }
        if (loadAnswer) {
            return engine::Task<bool>::FromResult(*loadAnswer);
        }
        load = {};
        return load.GetTask();
    }
    void Dispose() override { ++disposals; }

    engine::TaskCompletionSource<Orvane::AdShowResult> show;
    engine::TaskCompletionSource<bool> load;
    std::optional<bool> loadAnswer = false;  // none: the test completes `load`
    bool loaded = false;
    bool showThrows = false;
    bool loadThrows = false;
    int shows = 0;
    int loads = 0;
    int initializations = 0;
    int disposals = 0;
};

// A view bridge that records what it is asked.
class FakeBannerBridge final : public Orvane::Internal::IBannerAdBridge {
public:
    void Initialize(LoadCallback loadCallback) override {
        calls.push_back("Initialize");
        callback = std::move(loadCallback);
    }
    [[nodiscard]] bool IsLoaded() const override { return loaded; }
    [[nodiscard]] engine::Vector2 Position() const override { return position; }
    [[nodiscard]] engine::Vector2 Size() const override { return size; }
    void SetVisible(bool visible) override { calls.push_back(visible ? "show" : "hide"); }
    void SetPosition(Orvane::AdPosition edge) override {
        calls.push_back(edge == Orvane::AdPosition::Top ? "top" : "bottom");
    }
    void SetPosition(float x, float y) override { calls.push_back(engine::Format("at {0},{1}", x, y)); }
    void Dispose() override { calls.push_back("Dispose"); }

    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    LoadCallback callback;
    std::vector<std::string> calls;
    bool loaded = false;
    engine::Vector2 position{0.0f, 0.0f};
    engine::Vector2 size{320.0f, 50.0f};
};

// Resets the clocks, the SDK stand-in, input and the background lock around each test, and
// registers the interface templates (the input-blocking overlay among them); the screen is 720 x
// 1280 pixels.
class AdsTest : public MonetizationTests::MonetizationTest {
protected:
    void SetUp() override {
        MonetizationTest::SetUp();
        Orvane::RegisterPresentationConfigTypes({});
        engine::Input::Reset();
        engine::RenderSystem::SetTargetSize({720, 1280});
        ReleaseBackgroundLock();
    }
    void TearDown() override {
        ReleaseBackgroundLock();
        engine::Input::Reset();
        engine::RenderSystem::SetTargetSize({1280, 720});
        MonetizationTest::TearDown();
    }

    // The input-blocking overlays on screen.
    static int Overlays() {
        int count = 0;
        for (engine::Canvas* canvas : engine::Canvas::RootCanvases()) {
            if (canvas->GetGameObject().GetComponent<Orvane::BlockDialog>() != nullptr) {
                ++count;
            }
        }
        return count;
    }

    // A test that failed half way may leave the process-wide lock raised.
    static void ReleaseBackgroundLock() {
        auto& lock = Orvane::BackgroundManager::Instance();
        while (lock.IsLocked()) {
            lock.Unlock();
        }
    }
};

}  // namespace AdsTests
