#pragma once

#include <memory>
#include <optional>

#include "core/common/OrderedMap.h"
#include "meta/ITutorialManager.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {
class IDataManager;
}

namespace App {

// The tutorial flags over the record "tutorial_manager" {"flags":{"<TutorialFlag name>":bool}}.
class DefaultTutorialManager final : public ITutorialManager {
public:
    static constexpr std::string_view DataKey = "tutorial_manager";

    struct Data {
        OrderedMap<TutorialFlag, bool> flags;
        bool operator==(const Data&) const = default;
    };

    explicit DefaultTutorialManager(std::shared_ptr<Orvane::IDataManager> dataManager);

    // Awaits the data store, then loads the record; every call awaits the same run.
    engine::Task<> Initialize() override;
    [[nodiscard]] bool IsCompleted(TutorialFlag flag) const override;
    void Completed(TutorialFlag flag) override;

private:
    engine::Task<> RunInitialize();

    std::shared_ptr<Orvane::IDataManager> _dataManager;
    std::optional<engine::Task<>> _initializer;
    Data _data;
};

void to_json(engine::Json& json, const DefaultTutorialManager::Data& data);
// Tolerant: keeps every entry of a known flag with a bool value, drops and logs the rest.
void from_json(const engine::Json& json, DefaultTutorialManager::Data& data);

}  // namespace App
