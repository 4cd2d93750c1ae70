/*
 * Reads the item catalogue from JSON and turns the ids that its items use into pointers. FromJson
 * only gathers the items; Link then fills the index and lets the items resolve their references
 * through it, so a search by id finds nothing before Link has run. LoadCatalogue joins both steps
 * for configurations that name a catalogue. Faults go to the console and the work goes on with
 * what is left.
 */
#include "economy/ItemCatalogue.h"

#include "platform/core/Console.h"
#include "platform/core/Json.h"

namespace Orvane::Internal {
namespace {

// One folder for all catalogues. A local static is built on first use, so setting it does not
// depend on the order of static initialisation.
std::string& FolderForMessages() {
    static std::string folder;
    return folder;
}

}  // namespace

void ItemCatalogue::SetFolderForMessages(std::string folder) { FolderForMessages() = std::move(folder); }

std::string ItemCatalogue::File() const {
    if (AssetName().empty()) {
        return "an inline item catalogue";
    }
    const std::string& folder = FolderForMessages();
    return (folder.empty() ? std::string() : folder + "/") + AssetName() + ".json";
}

void ItemCatalogue::Report(std::string_view message) const {
    engine::Console::Error("Item catalogue " + File() + ": " + std::string(message));
}

std::shared_ptr<ScriptableItem> ItemCatalogue::FindRaw(std::string_view id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

std::shared_ptr<ScriptableItem> ItemCatalogue::Find(std::string_view id) const { return FindRaw(id); }

void ItemCatalogue::Index(const std::shared_ptr<ScriptableItem>& item, std::size_t& faults) {
    const std::string id = item->Id();
    if (id.empty()) {
        return;
    }
    // The same asset listed twice is no fault: try_emplace adds nothing, but the stored pointer
    // equals the item. Only a different asset under the same id counts.
    auto [it, added] = _byId.try_emplace(id, item);
    if (!added && it->second != item) {
        Report("the item id '" + id + "' is used twice; the first one is kept");
        ++faults;
    }
}

std::size_t ItemCatalogue::Link() {
    if (_linked) {
        return 0;
    }
    // Set before the work, so a call that comes back in while items are being linked returns 0
    // instead of starting over.
    _linked = true;
    std::size_t faults = 0;
    // The linker refers to the local fault count, so items may use it only during the call and
    // must not keep it.
    const ItemLinker linker{[this](const std::string& id) { return FindRaw(id); },
                            [this, &faults](const std::string& message) {
                                Report(message);
                                ++faults;
                            }};
    // Items with an id of their own first; an upgrade's id comes from the item it upgrades.
    for (const auto& item : _items) {
        Index(item, faults);
    }
    // An item that gets its id here is indexed at once, so items later in the list can find it by
    // that id; earlier ones could not.
    for (const auto& item : _items) {
        if (item->Id().empty()) {
            item->LinkIdentity(linker);
            if (item->Id().empty()) {
                Report("an item has no id");
                ++faults;
            } else {
                Index(item, faults);
            }
        }
    }
    // Comes last because a bundle may name any item, including one that stands later in the list
    // or got its id in the pass above.
    for (const auto& item : _items) {
        item->Link(linker);
    }
    return faults;
}

std::shared_ptr<ConfigAsset> ItemCatalogue::FromJson(const engine::Json& data, ConfigAssetDatabase& database) {
    auto catalogue = std::make_shared<ItemCatalogue>();
    auto items = data.find("_items");
    // Answers an empty catalogue, not null: the asset still loads, and each id later required from
    // it is reported as missing.
    if (items == data.end() || !items->is_array()) {
        database.Error("Item catalogue has no \"_items\" array");
        return catalogue;
    }
    for (const auto& entry : *items) {
        if (auto item = database.Read<ScriptableItem>(entry, "_items")) {
            catalogue->_items.push_back(std::move(item));
        }
    }
    return catalogue;
}

std::shared_ptr<ItemCatalogue> LoadCatalogue(const engine::Json& data, ConfigAssetDatabase& database) {
    std::string name = "items";
    database.ReadValue(data, "_catalogue", name);
    auto catalogue = database.Load<ItemCatalogue>(name);
    if (!catalogue) {
        database.Error("Economy configuration names no loadable item catalogue '" + name + "'");
        return nullptr;
    }
    // If the catalogue was linked for another configuration before, this returns at once and its
    // faults are not reported again.
    catalogue->Link();
    return catalogue;
}

}  // namespace Orvane::Internal
