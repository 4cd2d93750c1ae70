#pragma once

// Fakes and set-up shared by the monetization tests.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "monetization/IAnalyticsBridge.h"
#include "monetization/IConsentManager.h"
#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/sdk/FirebaseAnalytics.h"
#include "platform/sdk/FirebaseApp.h"
#include "platform/sdk/KochavaTracker.h"
#include "platform/sdk/MaxSdk.h"
#include "support/ProcessState.h"

namespace MonetizationTests {

// "k=v" pieces in map order; strings quoted, so "3" and 3 differ.
inline std::string Describe(const Orvane::AnalyticsParameters& parameters) {
    std::string text;
    for (const auto& [key, value] : parameters) {
        text += text.empty() ? "" : " ";
        text += key + "=";
        std::visit(
            [&text](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                    text += "'" + v + "'";
                } else {
                    text += engine::Format("{0}", v);
                }
            },
            value);
    }
    return text;
}

// What a FakeBridge was asked, one text per call, and how it answers its start.
struct BridgeScript {
    std::vector<std::string> calls;
    engine::TaskCompletionSource<bool> start;
    bool startThrows = false;
    std::string eventThatThrows;
};

class FakeBridge final : public Orvane::Internal::IAnalyticsBridge {
public:
    explicit FakeBridge(std::shared_ptr<BridgeScript> script) : _script(std::move(script)) {}

    engine::Task<bool> Initialize() override {
        _script->calls.push_back("Initialize");
        if (_script->startThrows) {
            throw std::runtime_error("no back end");
        }
        return _script->start.GetTask();
    }
    void SetEnabled(bool enabled) override {
        _script->calls.push_back(enabled ? "SetEnabled(true)" : "SetEnabled(false)");
    }
    void LogScreen(const std::optional<std::string>& name) override {
        _script->calls.push_back("screen " + name.value_or("<none>"));
    }
    void LogEvent(std::string_view name, const Orvane::AnalyticsParameters& parameters) override {
        if (name == _script->eventThatThrows) {
            throw std::runtime_error("bad event");
        }
        _script->calls.push_back(std::string(name) + " {" + Describe(parameters) + "}");
    }
    void LogAdRevenue(Orvane::AdNetwork, std::string_view monetizationNetwork, double revenue,
                      std::string_view currencyCode, Orvane::AdFormat format, std::string_view adUnit,
                      const Orvane::AnalyticsParameters& extra) override {
        _script->calls.push_back(engine::Format("revenue {0} {1} {2} {3} {4} {", monetizationNetwork, revenue,
                                                currencyCode, Orvane::ToString(format), adUnit) +
                                 Describe(extra) + "}");
    }

private:
    std::shared_ptr<BridgeScript> _script;
};

// A consent step the test completes or fails by hand.
class FakeConsent final : public Orvane::IConsentManager {
public:
    engine::Task<> Initialize() override {
        ++calls;
        return source.GetTask();
    }
    engine::TaskCompletionSource<> source;
    int calls = 0;
};

// The clock and every SDK stand-in fresh around each test (the process state reset).
class MonetizationTest : public testsupport::ProcessTest {
protected:
    // Steps frames of `delta` seconds until task completes or `frames` have run; answers the frames run.
    template <class T>
    static int StepUntil(const engine::Task<T>& task, int frames, float delta = 0.1f) {
        int run = 0;
        while (!task.IsCompleted() && run < frames) {
            engine::FrameClock::Step(delta);
            ++run;
        }
        return run;
    }
    static void Step(int frames, float delta = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            engine::FrameClock::Step(delta);
        }
    }
};

}  // namespace MonetizationTests
