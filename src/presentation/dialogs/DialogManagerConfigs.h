#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/services/ServiceConfig.h"
#include "platform/core/JsonFwd.h"
#include "presentation/dialogs/IDialogManager.h"

namespace Orvane {

class ConfigAssetDatabase;

// Configurations that provide IDialogManager.
class ScriptableDialogManagerConfig : public ScriptableServiceConfig {
public:
    [[nodiscard]] const Type& Service() const override { return Type::Of<IDialogManager>(); }
};

// {"type": "ScriptableDialogManagerConfigImpl", "_dialogs": ["<template path>", ...]}: the dialog
// templates by resource path (registered with DialogTemplates); needs ICanvasManager.
class ScriptableDialogManagerConfigImpl final : public ScriptableDialogManagerConfig, public IDialogManagerConfig {
public:
    ScriptableDialogManagerConfigImpl() = default;
    explicit ScriptableDialogManagerConfigImpl(std::vector<std::string> dialogs) : _dialogs(std::move(dialogs)) {}

    [[nodiscard]] std::vector<const Type*> DependentServices() const override;
    // services[0] is the canvas service. Fails (std::invalid_argument) on an empty entry or two
    // templates of one class.
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;
    // A new list, resolved against the registered dialog templates now.
    [[nodiscard]] std::vector<DialogTemplateEntry> Dialogs() const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::vector<std::string> _dialogs;
};

}  // namespace Orvane
