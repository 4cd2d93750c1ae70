/*
 * Keeps each record as JSON text in a preference store and saves a copy of text it cannot fully
 * use. A read fetches and parses the text, then runs the caller's decoder inside a RecordDamage
 * scope; faults found on the way go to SetAside. A write finishes the whole text before it touches
 * the store. The prefixing manager holds no records itself and only changes the key on the way to
 * another manager.
 */
#include "core/data/JsonDataManager.h"

#include "core/data/RecordDamage.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"
#include "platform/core/PreferenceStore.h"

namespace Orvane {

JsonDataManager::JsonDataManager() : JsonDataManager(engine::PreferenceStore::Default()) {}

JsonDataManager::JsonDataManager(engine::PreferenceStore& store) : _store(store) {}

engine::Task<> JsonDataManager::Initialize() { return engine::CompletedTask(); }

bool JsonDataManager::ReadRecord(std::string_view key, const std::function<void(const engine::Json&)>& decode) {
    const std::string name(key);
    const std::optional<std::string> text = _store.GetString(name);
    // A missing or empty text is an ordinary first start, so it is neither logged nor backed up.
    if (!text || text->empty()) {
        return false;
    }
    std::string error;
    const std::optional<engine::Json> json = engine::TryParseJson(*text, &error);
    if (!json) {
        SetAside(name, *text, "it " + error, Whole);
        return false;
    }
    // Tested before decoding, because a decoder that throws on null would get this harmless text
    // set aside as unreadable.
    if (json->is_null()) {
        return false;
    }
    // Must be open before decode runs: reports made without a scope go straight to the console and
    // would not lead to a backup.
    RecordDamage::Scope damage;
    try {
        decode(*json);
    } catch (const std::exception& failure) {
        SetAside(name, *text, failure.what(), Whole);
        return false;
    }
    // The decoder finished, so the record is still used and the answer stays true; only a copy of
    // the text is made.
    if (!damage.Problems().empty()) {
        SetAside(name, *text, std::string(damage.Problems()), Partly);
    }
    return true;
}

bool JsonDataManager::WriteRecord(std::string_view key, const std::function<void(engine::Json&)>& encode) {
    const std::string name(key);
    std::string text;
    try {
        engine::Json record;
        encode(record);
        // dump throws on strings that are not valid UTF-8, so it belongs inside the try, while the
        // stored text is still untouched.
        text = record.dump();
    } catch (const std::exception& error) {
        engine::Console::Error("Record \"" + name + "\" could not be written, the earlier one stays: " + error.what());
        return false;
    }
    if (!_store.SetString(name, text)) {
        engine::Console::Error("Record \"" + name + "\" could not be saved, the earlier one stays");
        return false;
    }
    return true;
}

void JsonDataManager::SetAside(const std::string& key, const std::string& text, const std::string& reason,
                               Damage damage) {
    // The first backup slot that is free or already holds this very text.
    std::string backup;
    // For key "a" the slots are "a.corrupt", "a.corrupt.2" and so on to "a.corrupt.100". Accepting
    // a slot with the same text stops a partly damaged record from taking a new one at each read.
    // If all hundred hold other texts, backup stays empty and nothing is overwritten.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::string candidate = key + ".corrupt";
        if (attempt > 1) {
            candidate += '.';
            candidate += std::to_string(attempt);
        }
        const auto existing = _store.GetString(candidate);
        if (!existing || *existing == text) {
            backup = candidate;
            break;
        }
    }
    const bool kept = !backup.empty() && _store.SetString(backup, text);
    if (damage == Partly) {
        // What could be read is in use; the text stays under its key until the owner saves again.
        engine::Console::Error(
            "Stored record \"" + key + "\" " + reason + "; using the defaults for those" +
            (kept ? "; its text is kept aside as \"" + backup + "\"" : "; its text could not be kept aside"));
        return;
    }
    if (!kept) {
        engine::Console::Error("Unreadable record \"" + key + "\" (" + reason +
                               ") could not be kept aside; it stays in place and its default is used");
        return;
    }
    engine::Console::Error("Unreadable record \"" + key + "\" (" + reason + ") kept aside as \"" + backup +
                           "\"; its default is used");
    // Reached only after the backup was stored, so the text exists under at least one key
    // throughout. The next read then finds no record and reports nothing.
    _store.DeleteKey(key);
}

PrefixDataManager::PrefixDataManager(IDataManager& dataManager, std::string prefix)
    : _dataManager(dataManager), _prefix(std::move(prefix)) {}

engine::Task<> PrefixDataManager::Initialize() { return _dataManager.Initialize(); }

// With prefix "p." the key "a" is read as "p.a", and a JsonDataManager behind it also uses that
// full name in its logs and backup keys.
bool PrefixDataManager::ReadRecord(std::string_view key, const std::function<void(const engine::Json&)>& decode) {
    return _dataManager.ReadRecord(_prefix + std::string(key), decode);
}

bool PrefixDataManager::WriteRecord(std::string_view key, const std::function<void(engine::Json&)>& encode) {
    return _dataManager.WriteRecord(_prefix + std::string(key), encode);
}

}  // namespace Orvane
