#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/data/IDataManager.h"
#include "core/device/IPlatformManager.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {

class PlatformManager final : public IPlatformManager {
public:
    // The record under "platform_data". A text without the member reads as off; the default
    // record, used while nothing is stored, has vibration on.
    struct Data {
        bool IsVibrationEnabled = false;

        friend void to_json(engine::Json& json, const Data& data);
        // Throws for a text that is not an object or holds a member of the wrong kind, so the
        // store treats it as unreadable.
        friend void from_json(const engine::Json& json, Data& data);
    };

    static constexpr std::string_view DataKey = "platform_data";

    explicit PlatformManager(std::shared_ptr<IDataManager> dataManager);

    [[nodiscard]] bool IsVibrationEnabled() const override;
    void SetVibrationEnabled(bool enabled) override;
    engine::Task<> Initialize() override;
    [[nodiscard]] std::string GetVersionName() override;
    [[nodiscard]] std::string GetVersionCode() override;
    [[nodiscard]] std::optional<std::string> GetAdvertisingId() override;
    void Vibrate(float duration, int amplitude) override;

private:
    engine::Task<> RunInitialize();
    const Data& Loaded() const;

    std::shared_ptr<IDataManager> _dataManager;
    std::optional<engine::Task<>> _initializer;
    std::optional<Data> _data;
};

}  // namespace Orvane
