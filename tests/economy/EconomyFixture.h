/*
 * Stands in for the services around the economy code, so that tests run without a network or files
 * on disk. A test hands the analytics and data fakes to the managers, acts on them, and then reads
 * the public fields of the fakes to see what was logged or written. The helpers at the end turn
 * cost and gain lists into plain pairs and back, and drive asynchronous work to its end by
 * stepping the frame clock.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data/JsonDataManager.h"
#include "economy/StoreItemConfig.h"
#include "economy/StoreManager.h"
#include "monetization/IAnalyticsManager.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Time.h"

namespace EconomyTest {

// Records every event; Initialize answers at once unless told to hang.
class FakeAnalyticsManager final : public Orvane::IAnalyticsManager {
public:
    using IAnalyticsManager::LogEvent;

    struct Event {
        // Owns its text, because LogEvent receives a view that need not outlive the call.
        std::string name;
        Orvane::AnalyticsParameters parameters;
    };

    engine::Task<> Initialize(float timeOut) override {
        initializeCalls.push_back(timeOut);
        // With hang set, the task stays open until a test completes pending, so a caller's waiting
        // can be tested. The time-out is recorded in both cases.
        return hang ? pending.GetTask() : engine::CompletedTask();
    }
    void DisableAnalytics() override {}
    void PushScreen(std::string) override {}
    bool PopScreen() override { return false; }
    void PushParameter(std::string, Orvane::AnalyticsValue) override {}
    bool PopParameter(std::string_view) override { return false; }
    void LogEvent(std::string_view name, Orvane::AnalyticsParameters& parameters) override {
        events.push_back({std::string(name), parameters});
    }
    void LogAdRevenue(Orvane::AdNetwork, std::string_view, double, std::string_view, Orvane::AdFormat,
                      std::string_view) override {}

    bool hang = false;
    engine::TaskCompletionSource<void> pending;
    std::vector<float> initializeCalls;
    std::vector<Event> events;
};

// The data store over an in-memory preference store, with a counter of written records; while
// failWrites is set every write fails the way a full disk does.
class CountingDataManager final : public Orvane::IDataManager {
public:
    CountingDataManager() : store(engine::PreferenceStore::OpenInMemory()), inner(*store) {}

    engine::Task<> Initialize() override { return inner.Initialize(); }
    bool ReadRecord(std::string_view key, const std::function<void(const engine::Json&)>& decode) override {
        return inner.ReadRecord(key, decode);
    }
    bool WriteRecord(std::string_view key, const std::function<void(engine::Json&)>& encode) override {
        // Counts attempts: a write refused by failWrites is counted too. In that case inner is not
        // reached, so encode does not run and the stored text stays as it was.
        ++writes;
        return !failWrites && inner.WriteRecord(key, encode);
    }

    // Gives the raw stored text for exact comparison; a missing key reads as an empty string.
    [[nodiscard]] std::string Text(const std::string& key) const { return store->GetString(key).value_or(""); }

    // Must stay declared before inner, which is built from it: members are constructed in this
    // order and destroyed in reverse.
    std::unique_ptr<engine::PreferenceStore> store;
    Orvane::JsonDataManager inner;
    int writes = 0;
    bool failWrites = false;
};

// A code-built item with a display name, so refusal messages can be told apart.
class NamedItemConfig final : public Orvane::IStoreItemConfig {
public:
    NamedItemConfig(std::string id, std::string name, Orvane::ItemBundles costs = {}, Orvane::ItemBundles gains = {})
        : _id(std::move(id)), _name(std::move(name)), _costs(std::move(costs)), _gains(std::move(gains)) {}

    [[nodiscard]] std::string Id() const override { return _id; }
    [[nodiscard]] std::string Name() const override { return _name; }
    [[nodiscard]] std::string Description() const override { return {}; }
    [[nodiscard]] Orvane::ItemBundles Costs() const override { return _costs; }
    [[nodiscard]] Orvane::ItemBundles Gains() const override { return _gains; }

private:
    std::string _id;
    std::string _name;
    Orvane::ItemBundles _costs;
    Orvane::ItemBundles _gains;
};

// Keeps the order of the pairs and does not merge repeated ids.
inline Orvane::ItemBundles Bundles(std::vector<std::pair<std::string, std::int32_t>> pairs) {
    Orvane::ItemBundles bundles;
    for (auto& [id, amount] : pairs) {
        bundles.push_back(std::make_shared<const Orvane::ItemBundle>(id, amount));
    }
    return bundles;
}

// The reverse of Bundles. Order is kept, so a comparison of the result also checks the order of
// the bundles.
inline std::vector<std::pair<std::string, std::int32_t>> Pairs(const Orvane::ItemBundles& bundles) {
    std::vector<std::pair<std::string, std::int32_t>> pairs;
    for (const auto& bundle : bundles) {
        pairs.emplace_back(bundle->Id(), bundle->Amount());
    }
    return pairs;
}

// Runs the frame clock until task ends (at most a few seconds of game time).
template <class TTask>
bool Finish(TTask& task) {
    // At most 50 steps of 0.1 seconds, or 5 seconds of game time. A task that is already complete
    // takes no step. A faulted task counts as completed, so callers check IsFaulted separately.
    for (int i = 0; i < 50 && !task.IsCompleted(); ++i) {
        engine::FrameClock::Step(0.1f);
    }
    return task.IsCompleted();
}

}  // namespace EconomyTest
