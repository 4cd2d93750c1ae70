#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/JsonFwd.h"
#include "platform/core/Task.h"

namespace Orvane {

class IDataManager;

// Where the store keeps its balances.
class IStoreManagerData {
public:
    virtual ~IStoreManagerData() = default;

    // Loads the record; the balances are readable once it has completed.
    virtual engine::Task<> Initialize() = 0;
    // Writes the whole record. Answers false when it could not be written: the stored record is
    // then the one before, memory keeps the changes, and the next Save writes them as well.
    [[nodiscard]] virtual bool Save() = 0;
    [[nodiscard]] virtual std::int32_t GetItemBalance(std::string_view id) const = 0;
    // Changes the record in memory only.
    virtual void SetItemBalance(std::string_view id, std::int32_t value) = 0;
};

namespace Internal {

// Item id to balance, enumerated in first-insertion order so that a record read and written again
// keeps its text.
class BalanceMap {
public:
    using Entry = std::pair<std::string, std::int32_t>;

    [[nodiscard]] const std::int32_t* Find(std::string_view id) const;
    void Set(std::string_view id, std::int32_t value);
    [[nodiscard]] const std::vector<Entry>& Entries() const { return _entries; }
    [[nodiscard]] bool operator==(const BalanceMap& other) const { return _entries == other._entries; }

private:
    std::vector<Entry> _entries;
    std::map<std::string, std::size_t, std::less<>> _index;
};

// The balance record over the data store, one JSON object {"balances": {id: balance, ...}} under
// its key. While no record is stored, the record in use holds the default balances; they are never
// merged into a stored record.
class StoreManagerData final : public IStoreManagerData {
public:
    struct Data {
        BalanceMap Balances;
    };

    // dataManager is shared with its other users. defaultBalances in the order the record keeps.
    StoreManagerData(std::shared_ptr<IDataManager> dataManager, std::string dataKey, BalanceMap defaultBalances);

    engine::Task<> Initialize() override;
    [[nodiscard]] bool Save() override;
    [[nodiscard]] std::int32_t GetItemBalance(std::string_view id) const override;
    void SetItemBalance(std::string_view id, std::int32_t value) override;

    [[nodiscard]] const std::string& DataKey() const { return _dataKey; }

private:
    std::shared_ptr<IDataManager> _dataManager;
    std::string _dataKey;
    BalanceMap _defaultBalances;
    std::unique_ptr<Data> _data;  // absent until loaded
};

// A balance that is not a 32-bit integer makes the whole text unreadable.
void to_json(engine::Json& json, const StoreManagerData::Data& data);
void from_json(const engine::Json& json, StoreManagerData::Data& data);

}  // namespace Internal
}  // namespace Orvane
