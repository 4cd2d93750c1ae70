#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ConfigAsset.h"
#include "economy/ScriptableItems.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {
class ConfigAssetDatabase;
}

namespace Orvane::Internal {

// The designers' item catalogue: every item asset of the economy in one file,
// {"type": "ItemCatalogue", "_items": [item asset, ...]}. Items and the service configurations name
// each other by id; the catalogue resolves those ids once, on first use, and writes every id that
// names no item to the console with the catalogue's file, so a broken catalogue is found at
// start-up. A bundle that names a missing item keeps failing where it is read.
class ItemCatalogue final : public ConfigAsset {
public:
    // Resolves the ids of every item on the first call; later calls do nothing. Answers the number
    // of faults found by the first call.
    std::size_t Link();

    // The item with that id, or null.
    [[nodiscard]] std::shared_ptr<ScriptableItem> Find(std::string_view id) const;
    // The item with that id as a T; null, with a report naming the file, context and id, when the
    // catalogue has no such item or it is of another kind.
    template <class T>
    std::shared_ptr<T> Require(std::string_view id, std::string_view context) const;

    // Where the catalogue came from, for messages: its file when it was loaded by name.
    [[nodiscard]] std::string File() const;
    [[nodiscard]] const std::vector<std::shared_ptr<ScriptableItem>>& Items() const { return _items; }

    // Writes one fault of the catalogue's data to the console.
    void Report(std::string_view message) const;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

    // The folder the catalogue's file name is shown in; set with the economy's asset types.
    static void SetFolderForMessages(std::string folder);

private:
    void Index(const std::shared_ptr<ScriptableItem>& item, std::size_t& faults);
    [[nodiscard]] std::shared_ptr<ScriptableItem> FindRaw(std::string_view id) const;

    std::vector<std::shared_ptr<ScriptableItem>> _items;
    std::map<std::string, std::shared_ptr<ScriptableItem>, std::less<>> _byId;
    bool _linked = false;
};

template <class T>
std::shared_ptr<T> ItemCatalogue::Require(std::string_view id, std::string_view context) const {
    auto item = Find(id);
    if (!item) {
        Report(std::string(context) + " names the missing item '" + std::string(id) + "'");
        return nullptr;
    }
    auto typed = std::dynamic_pointer_cast<T>(item);
    if (!typed) {
        Report(std::string(context) + " names the item '" + std::string(id) +
               "', which is not of the kind expected there");
    }
    return typed;
}

// Reads a member that names the catalogue ("_catalogue", default "items"), loads and links it.
// Null, reported, when there is none.
std::shared_ptr<ItemCatalogue> LoadCatalogue(const engine::Json& data, ConfigAssetDatabase& database);

// Reads an array member of item ids and resolves each in the catalogue; missing ones are reported
// and left out.
template <class T>
std::vector<std::shared_ptr<T>> ReadItems(const engine::Json& data, std::string_view member,
                                          const ItemCatalogue* catalogue, ConfigAssetDatabase& database,
                                          std::string_view owner);

}  // namespace Orvane::Internal

#include "core/config/ConfigAssetDatabase.h"

namespace Orvane::Internal {

template <class T>
std::vector<std::shared_ptr<T>> ReadItems(const engine::Json& data, std::string_view member,
                                          const ItemCatalogue* catalogue, ConfigAssetDatabase& database,
                                          std::string_view owner) {
    std::vector<std::shared_ptr<T>> items;
    std::vector<std::string> ids;
    database.ReadValue(data, member, ids);
    if (!catalogue) {
        return items;
    }
    for (const auto& id : ids) {
        if (auto item = catalogue->Require<T>(id, std::string(owner) + " " + std::string(member))) {
            items.push_back(std::move(item));
        }
    }
    return items;
}

}  // namespace Orvane::Internal
