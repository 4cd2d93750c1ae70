#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/observers/ObserverHandle.h"
#include "presentation/effects/IEffectManager.h"

namespace Orvane {

// Several effects engines seen as one. Its observers hear the begins of every engine's effects;
// ends and count changes are not relayed.
class MultiEffectManager final : public IEffectManager, public ObserverManager<EffectManagerObserver> {
public:
    // Shares ownership of managers (none may be null).
    explicit MultiEffectManager(std::vector<std::shared_ptr<IEffectManager>> managers);

    // The first engine's item of id, in array order.
    [[nodiscard]] IEffectItem* GetItem(std::string_view id) override;
    void StopAll() override;
    // Disposes every engine in array order, then ends the relays.
    void Dispose() override;

private:
    std::vector<std::shared_ptr<IEffectManager>> _managers;
    ObserverHandle _handle;
};

}  // namespace Orvane
