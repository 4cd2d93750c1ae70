/*
 * Fans each analytics call out to a fixed list of managers, one after another in list order. The
 * list is checked once on construction, which lets the loops use the entries without null tests.
 * An exception from one child leaves the loop, so the children after it do not get that call.
 */
#include "monetization/MultiAnalyticsManager.h"

#include <stdexcept>

namespace Orvane {

MultiAnalyticsManager::MultiAnalyticsManager(std::vector<std::shared_ptr<IAnalyticsManager>> items)
    : _items(std::move(items)) {
    // Reads _items, since the parameter has already been moved from.
    for (const auto& item : _items) {
        if (!item) {
            throw std::invalid_argument("MultiAnalyticsManager got a null analytics manager");
        }
    }
}

engine::Task<> MultiAnalyticsManager::Initialize(float timeOut) {
    std::vector<engine::Task<>> tasks;
    tasks.reserve(_items.size());
    for (const auto& item : _items) {
        // Each child's Initialize is called before the combined wait begins, so no child's call
        // depends on an earlier one finishing.
        tasks.push_back(item->Initialize(timeOut));
    }
    return engine::WhenAll(std::move(tasks));
}

void MultiAnalyticsManager::DisableAnalytics() {
    for (const auto& item : _items) {
        item->DisableAnalytics();
    }
}

void MultiAnalyticsManager::PushScreen(std::string screenName) {
    for (const auto& item : _items) {
        // Passed as a copy, because moving it would leave later children with a moved-from name.
        item->PushScreen(screenName);
    }
}

bool MultiAnalyticsManager::PopScreen() {
    bool any = false;
    for (const auto& item : _items) {
        // The child is asked before any is tested; with the operands swapped, the first true would
        // short-circuit the rest and leave their screens pushed. Answers of true then false still
        // give true.
        any = item->PopScreen() || any;
    }
    return any;
}

void MultiAnalyticsManager::PushParameter(std::string key, AnalyticsValue value) {
    for (const auto& item : _items) {
        item->PushParameter(key, value);
    }
}

bool MultiAnalyticsManager::PopParameter(std::string_view key) {
    bool any = false;
    for (const auto& item : _items) {
        // Same operand order as in PopScreen, so the key is removed from each child even after one
        // has answered true.
        any = item->PopParameter(key) || any;
    }
    return any;
}

void MultiAnalyticsManager::LogEvent(std::string_view name, AnalyticsParameters& parameters) {
    for (const auto& item : _items) {
        item->LogEvent(name, parameters);
    }
}

void MultiAnalyticsManager::LogAdRevenue(AdNetwork mediationNetwork, std::string_view monetizationNetwork,
                                         double revenue, std::string_view currencyCode, AdFormat format,
                                         std::string_view adUnit) {
    for (const auto& item : _items) {
        item->LogAdRevenue(mediationNetwork, monetizationNetwork, revenue, currencyCode, format, adUnit);
    }
}

}  // namespace Orvane
