/*
 * Holds item balances in memory and exchanges them with the data store as one JSON record.
 * Initialize brings the record into memory, reads and changes then work on that copy, and Save
 * hands over the whole of it. Until the load completes there is no copy: reads answer 0, while
 * changes and saves are refused with an error in the log. The JSON functions convert the record in
 * both directions.
 */
#include "economy/StoreManagerData.h"

#include <limits>
#include <stdexcept>

#include "core/data/IDataManager.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"

namespace Orvane::Internal {

// The pointer goes into the entry list and may dangle once Set adds a new id. Null means absent,
// which differs from a stored balance of 0.
const std::int32_t* BalanceMap::Find(std::string_view id) const {
    auto it = _index.find(id);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
}

// A known id keeps its place and only its value changes; a new one goes to the end, so the
// positions in the index stay valid.
void BalanceMap::Set(std::string_view id, std::int32_t value) {
    if (auto it = _index.find(id); it != _index.end()) {
        _entries[it->second].second = value;
        return;
    }
    _index.emplace(std::string(id), _entries.size());
    _entries.emplace_back(std::string(id), value);
}

void to_json(engine::Json& json, const StoreManagerData::Data& data) {
    engine::Json balances = engine::Json::object();
    for (const auto& [id, balance] : data.Balances.Entries()) {
        balances[id] = balance;
    }
    json = engine::Json::object();
    json["balances"] = std::move(balances);
}

void from_json(const engine::Json& json, StoreManagerData::Data& data) {
    if (!json.is_object()) {
        throw std::invalid_argument("the store record is not an object");
    }
    data = {};
    auto balances = json.find("balances");
    // An object without balances is a valid, empty record, not an error.
    if (balances == json.end()) {
        return;
    }
    if (!balances->is_object()) {
        throw std::invalid_argument("\"balances\" is not an object");
    }
    for (const auto& [id, value] : balances->items()) {
        // Read wide and check, so that a value past the 32-bit range is refused instead of wrapped.
        if (!value.is_number_integer()) {
            throw std::invalid_argument("the balance of " + id + " is not an integer");
        }
        // Unsigned values are compared unsigned, since one above the signed 64-bit range would
        // turn negative in a signed read. 2147483647 passes and 2147483648 is refused; on the
        // signed side -2147483648 still passes.
        const bool fits =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                      value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!fits) {
            throw std::invalid_argument("the balance of " + id + " is out of range");
        }
        data.Balances.Set(id, static_cast<std::int32_t>(value.get<std::int64_t>()));
    }
}

StoreManagerData::StoreManagerData(std::shared_ptr<IDataManager> dataManager, std::string dataKey,
                                   BalanceMap defaultBalances)
    : _dataManager(std::move(dataManager)),
      _dataKey(std::move(dataKey)),
      _defaultBalances(std::move(defaultBalances)) {}

engine::Task<> StoreManagerData::Initialize() {
    co_await _dataManager->Initialize();
    Data fallback;
    // A copy, so the defaults remain with this object after the fallback is moved away.
    fallback.Balances = _defaultBalances;
    _data = std::make_unique<Data>(_dataManager->Get(_dataKey, std::move(fallback)));
}

bool StoreManagerData::Save() {
    // Writing before the record is loaded would replace the player's saved balances.
    if (!_data) {
        engine::Console::Error("Store record " + _dataKey + " saved before it was loaded; not written");
        return false;
    }
    return _dataManager->Set(_dataKey, *_data);
}

std::int32_t StoreManagerData::GetItemBalance(std::string_view id) const {
    if (!_data) {
        return 0;
    }
    const std::int32_t* balance = _data->Balances.Find(id);
    return balance ? *balance : 0;
}

void StoreManagerData::SetItemBalance(std::string_view id, std::int32_t value) {
    if (!_data) {
        engine::Console::Error("Store record " + _dataKey + " changed before it was loaded; ignored");
        return;
    }
    _data->Balances.Set(id, value);
}

}  // namespace Orvane::Internal
