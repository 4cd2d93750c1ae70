#pragma once

#include <string>

#include "core/data/IDataManager.h"

namespace engine {
class PreferenceStore;
}

namespace Orvane {

// The data store over the engine's preference store: each record is the compact JSON text of one
// key. An unreadable text is moved aside to "<key>.corrupt" (or "<key>.corrupt.2", ... when that
// holds another text) so the owner starts from its default and nothing the player had is lost. A
// text whose decoder reported damaged members (RecordDamage) is copied there too and stays in
// place, since its other members are in use.
class JsonDataManager final : public IDataManager {
public:
    // Over the process-wide preference store.
    JsonDataManager();
    // Over store, which must outlive the manager.
    explicit JsonDataManager(engine::PreferenceStore& store);

    engine::Task<> Initialize() override;
    bool ReadRecord(std::string_view key, const std::function<void(const engine::Json&)>& decode) override;
    bool WriteRecord(std::string_view key, const std::function<void(engine::Json&)>& encode) override;

private:
    enum Damage { Whole, Partly };
    void SetAside(const std::string& key, const std::string& text, const std::string& reason, Damage damage);

    engine::PreferenceStore& _store;
};

// Prefixes every key before handing it to another data store.
class PrefixDataManager final : public IDataManager {
public:
    // dataManager must outlive this one.
    PrefixDataManager(IDataManager& dataManager, std::string prefix);

    engine::Task<> Initialize() override;
    bool ReadRecord(std::string_view key, const std::function<void(const engine::Json&)>& decode) override;
    bool WriteRecord(std::string_view key, const std::function<void(engine::Json&)>& encode) override;

private:
    IDataManager& _dataManager;
    std::string _prefix;
};

}  // namespace Orvane
