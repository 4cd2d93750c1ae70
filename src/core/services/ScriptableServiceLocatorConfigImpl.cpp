/*
 * Holds service configurations in fixed slots, one for each entry of the Slots table, plus a
 * separate list for further ones. SlotOf ties the two together by matching a configuration's
 * service name against the table, and the index it finds is used for _slots as well. Setting,
 * validating and loading from JSON all rely on that match, so the order of Slots and _slots must
 * stay the same.
 */
#include "core/services/ScriptableServiceLocatorConfigImpl.h"

#include <algorithm>

#include "core/config/ConfigAssetDatabase.h"
#include "platform/core/Json.h"

namespace Orvane {

int ScriptableServiceLocatorConfigImpl::SlotOf(const IServiceConfig& config) {
    const Type& service = config.Service();
    // Checked first because a type without a service interface has no service name to compare; it
    // belongs to no slot.
    if (!service.HasServiceName()) {
        return -1;
    }
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        if (Slots[i].serviceName == service.ServiceName()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool ScriptableServiceLocatorConfigImpl::SetSlot(std::shared_ptr<ScriptableServiceConfig> config) {
    if (!config) {
        return false;
    }
    const int slot = SlotOf(*config);
    if (slot < 0) {
        return false;
    }
    // Replaces whatever the slot held; a null configuration or one without a slot was turned away
    // above and changes nothing.
    _slots[static_cast<std::size_t>(slot)] = std::move(config);
    return true;
}

void ScriptableServiceLocatorConfigImpl::SetServiceConfigs(
    std::vector<std::shared_ptr<ScriptableServiceConfig>> configs) {
    _serviceConfigs = std::move(configs);
}

// Gives the filled slots in table order, leaving out empty ones, so callers get no null entries.
std::vector<std::shared_ptr<IServiceConfig>> ScriptableServiceLocatorConfigImpl::Configs() const {
    std::vector<std::shared_ptr<IServiceConfig>> configs;
    for (const auto& slot : _slots) {
        if (slot) {
            configs.push_back(slot);
        }
    }
    return configs;
}

bool ScriptableServiceLocatorConfigImpl::ValidateConfigs(
    const std::vector<std::shared_ptr<ScriptableServiceConfig>>& value, std::string& message) {
    for (const auto& config : value) {
        // A service that has a slot may not appear in the list as well; the first such entry stops
        // the check and is named in the message. Null entries are passed over.
        if (config && SlotOf(*config) >= 0) {
            message = "Duplicated type " + config->Service().FullName();
            return false;
        }
    }
    message.clear();
    return true;
}

std::shared_ptr<ConfigAsset> ScriptableServiceLocatorConfigImpl::FromJson(const engine::Json& data,
                                                                          ConfigAssetDatabase& database) {
    auto asset = std::make_shared<ScriptableServiceLocatorConfigImpl>();
    // A misspelt slot would silently leave its service out of the start-up.
    for (const auto& [member, value] : data.items()) {
        const bool known = member == "type" || member == "_serviceConfigs" ||
                           std::any_of(Slots.begin(), Slots.end(), [&](const Slot& s) { return s.field == member; });
        if (!known) {
            const std::string shown = engine::TextExcerpt(member);  // quoted; the message has it bare
            // Drops the quote at each end: an excerpt of 5 characters, quotes included, gives
            // substr(1, 3).
            database.Error("Config member " + shown.substr(1, shown.size() - 2) +
                           " is no slot of ScriptableServiceLocatorConfigImpl");
        }
    }
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        const std::string field(Slots[i].field);
        auto member = data.find(field);
        if (member == data.end()) {
            continue;
        }
        auto config = database.Read<ScriptableServiceConfig>(*member, field);
        if (!config) {
            continue;
        }
        // The service must belong to this very slot. A service with no slot gives -1, which equals
        // no index, so it is reported here too and the slot stays empty.
        if (SlotOf(*config) != static_cast<int>(i)) {
            database.Error("Config slot " + field + " holds a configuration of " + config->Service().FullName());
            continue;
        }
        asset->_slots[i] = std::move(config);
    }
    // A missing list, or a value that is not an array, leaves the list empty without an error.
    if (auto list = data.find("_serviceConfigs"); list != data.end() && list->is_array()) {
        for (const auto& entry : *list) {
            // A null result is kept too, so list positions match those in the JSON array.
            asset->_serviceConfigs.push_back(database.Read<ScriptableServiceConfig>(entry, "_serviceConfigs"));
        }
    }
    return asset;
}

}  // namespace Orvane
