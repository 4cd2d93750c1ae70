#pragma once

#include <cstdint>
#include <memory>

#include "core/observers/ObserverHandle.h"
#include "core/services/InjectTable.h"
#include "platform/scene/Component.h"

namespace Orvane {

class IAdsManager;

// Reserves room for the banner: keeps its own rectangle's height (its size delta) at the banner's
// height in canvas units, always or only while the banner is loaded and visible. Its width is
// never changed. It refreshes when created and on the banner's load and visibility events, not
// every frame; the ads service comes from the process-wide locator when the layer is created.
class BannerAdLayer final : public engine::Component {
public:
    enum class UpdateMode : std::int32_t {
        Always = 0,       // as tall as the banner would be
        VisibleOnly = 1,  // as tall as the banner while it is loaded and visible, else 0
    };

    // Set by the template's builder, before the layer is created.
    void SetUpdateMode(UpdateMode mode) noexcept { _updateMode = mode; }
    [[nodiscard]] UpdateMode GetUpdateMode() const noexcept { return _updateMode; }

    static void DeclareInjections(InjectTable<BannerAdLayer>& table);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh();
    // The banner's height in the units of the nearest canvas scaler on this object or above it;
    // 0 without one.
    [[nodiscard]] float BannerHeight() const;

    UpdateMode _updateMode = UpdateMode::VisibleOnly;
    std::shared_ptr<IAdsManager> _adsManager;
    // The registration on the ads service; it ends when the layer is destroyed.
    ObserverHandle _handle;
};

}  // namespace Orvane
