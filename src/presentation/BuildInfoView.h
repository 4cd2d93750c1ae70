#pragma once

// Header-only on purpose: it needs the text renderer, which the core library does not link; the
// screens that place it link the renderer.

#include <memory>
#include <string>

#include "core/device/IPlatformManager.h"
#include "core/services/InjectTable.h"
#include "core/services/ServiceLocator.h"
#include "platform/core/Console.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

// Shows "Version <name> Build <code>" in the text label on its own object, once, when created.
class BuildInfoView final : public engine::Component {
public:
    static void DeclareInjections(InjectTable<BuildInfoView>& table) {
        table.Field(&BuildInfoView::_platformManager, "");
    }

protected:
    void Awake() override {
        ServiceLocator::Instance().ResolveInjection(*this, "");
        if (!_platformManager) {
            engine::Console::Warning("BuildInfoView: no platform service is registered");
            return;
        }
        if (auto* label = GetGameObject().GetComponent<engine::TextLabel>()) {
            label->SetText("Version " + _platformManager->GetVersionName() + " Build " +
                           _platformManager->GetVersionCode());
        }
    }

private:
    std::shared_ptr<IPlatformManager> _platformManager;
};

}  // namespace Orvane
