/*
 * Declares the configuration assets from which the canvas stack and the pop-up service are created
 * at start-up. Each one names the interface it provides through Service, lists what it needs
 * through DependentServices and builds the object in CreateInitializer. The pop-up asset also
 * serves as the configuration that its manager reads the template path from.
 */
#pragma once

#include <memory>
#include <string>

#include "core/services/ServiceConfig.h"
#include "platform/core/JsonFwd.h"
#include "presentation/canvas/ICanvasManager.h"
#include "presentation/canvas/IPopUpManager.h"

namespace Orvane {

class ConfigAssetDatabase;

// Configurations that provide ICanvasManager.
class ScriptableCanvasManagerConfig : public ScriptableServiceConfig {
public:
    [[nodiscard]] const Type& Service() const override { return Type::Of<ICanvasManager>(); }
};

// {"type": "ScriptableCanvasManagerConfigImpl"}: a new, empty canvas stack.
class ScriptableCanvasManagerConfigImpl final : public ScriptableCanvasManagerConfig {
public:
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;
};

// {"type": "ScriptablePopUpManagerConfig", "_popUp": "<template path>"}; needs ICanvasManager.
class ScriptablePopUpManagerConfig final : public ScriptableServiceConfig, public IPopUpManagerConfig {
public:
    // PopUp::RegisterTemplate registers the built-in template under this same path, so the two
    // stay in step through this constant.
    static constexpr const char* DefaultPopUp = "OV/Prefabs/Auxiliary/PopUp";

    ScriptablePopUpManagerConfig() = default;
    // The path is stored unchecked; it is first used when a pop-up is shown.
    explicit ScriptablePopUpManagerConfig(std::string popUp) : _popUp(std::move(popUp)) {}

    [[nodiscard]] const Type& Service() const override { return Type::Of<IPopUpManager>(); }
    [[nodiscard]] std::vector<const Type*> DependentServices() const override;
    // services[0] is the canvas service (another kind of object is an InvalidCastException).
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;
    // The reference points into this asset and is valid only while the asset lives.
    [[nodiscard]] const std::string& PopUp() const override { return _popUp; }

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::string _popUp = DefaultPopUp;
};

}  // namespace Orvane
