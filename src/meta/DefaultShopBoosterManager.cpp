/*
 * Counts boosters by type in memory and saves the whole stock after a purchase or a use. Both
 * paths change the count first and then go through Changed, so an observer that asks for the count
 * already sees the new one. Initialize must finish before the stock is used, because loading
 * replaces the memory copy.
 */
#include "meta/DefaultShopBoosterManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/data/IDataManager.h"
#include "core/data/JsonRecord.h"
#include "platform/core/Json.h"

namespace App {
namespace {

// Callers add or subtract in 64 bits, where two ints cannot overflow, and narrow here: 2147483647
// plus 1 stays 2147483647.
int Saturate(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

DefaultShopBoosterManager::DefaultShopBoosterManager(std::shared_ptr<Orvane::IDataManager> dataManager)
    : _dataManager(std::move(dataManager)) {}

engine::Task<> DefaultShopBoosterManager::Initialize() {
    // The task is kept and not reset, so a later call cannot load again over changes made since; a
    // failed load is not retried either.
    if (!_initializer) {
        _initializer.emplace(RunInitialize());
    }
    return *_initializer;
}

engine::Task<> DefaultShopBoosterManager::RunInitialize() {
    co_await _dataManager->Initialize();
    _data = _dataManager->Get(DataKey, Data{});
}

int DefaultShopBoosterManager::CountBooster(BoosterType type) const {
    const int* count = _data.boosters.Find(type);
    return count != nullptr ? *count : 0;
}

void DefaultShopBoosterManager::BuyBooster(BoosterType type, int amount) {
    if (int* count = _data.boosters.Find(type)) {
        *count = Saturate(static_cast<std::int64_t>(*count) + amount);
    } else {
        _data.boosters.Add(type, amount);
    }
    Changed(type);
}

// Use stops at zero: with 3 in stock, using 5 leaves 0. A type without an entry returns early,
// with no notification and no save.
void DefaultShopBoosterManager::UseBooster(BoosterType type, int amount) {
    int* count = _data.boosters.Find(type);
    if (count == nullptr) {
        return;
    }
    *count = Saturate(std::max<std::int64_t>(0, static_cast<std::int64_t>(*count) - amount));
    Changed(type);
}

void DefaultShopBoosterManager::Changed(BoosterType type) {
    DispatchEvent([type](const ShopBoosterObserver& observer) {
        // An observer may leave this callback unset.
        if (observer.OnNumBoosterChanged) {
            observer.OnNumBoosterChanged(type);
        }
    });
    _dataManager->Set(DataKey, _data);
}

void to_json(engine::Json& json, const DefaultShopBoosterManager::Data& data) {
    engine::Json boosters = engine::Json::object();
    for (const auto& [type, count] : data.boosters) {
        boosters[ToString(type)] = count;
    }
    json = engine::Json::object();
    json["boosters"] = std::move(boosters);
}

void from_json(const engine::Json& json, DefaultShopBoosterManager::Data& data) {
    data = DefaultShopBoosterManager::Data{};
    Orvane::JsonReader reader;
    const engine::Json* boosters = reader.Member(json, "boosters");
    if (boosters != nullptr && !boosters->is_object()) {
        reader.WrongKind("boosters", "an object", *boosters);
    } else if (boosters != nullptr) {
        for (const auto& [name, value] : boosters->items()) {
            BoosterType type{};
            std::int32_t count = 0;
            // TryParse must run first, since it fills the type that Contains looks up. If two
            // names give the same type, the first entry stays. One bad entry costs only itself:
            // {"Shield":2,"Nope":1} keeps Shield at 2.
            if (!TryParse(name, type) || !Orvane::JsonReader::TryInt(value, count) || data.boosters.Contains(type)) {
                reader.Report("boosters", "drops " + engine::TextExcerpt(name) + ": " + engine::JsonExcerpt(value));
                continue;
            }
            data.boosters.Add(type, count);
        }
    }
    Orvane::ReportRecordFaults(reader, "shop_booster");
}

}  // namespace App
