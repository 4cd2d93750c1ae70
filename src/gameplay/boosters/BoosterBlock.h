#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/observers/ObserverHandle.h"
#include "core/services/InjectTable.h"
#include "gameplay/contracts/BoosterType.h"
#include "kit/entity/Entity.h"
#include "platform/physics/ContactListener2D.h"

namespace Orvane {
class IAudioManager;
}

namespace App {

class BoosterRenderer;
class IMapManager;

// A pickup on the map. When a live hero's body touches it, its kind is applied to that hero's
// booster manager and the pickup goes; it carries no contact dispatcher, only its own listener.
// The template lists at least twelve layers, one per kind that has a look.
class BoosterBlock final : public Orvane::Entity, public engine::ContactListener2D {
    ORVANE_ENTITY(BoosterBlock, Orvane::Entity)

public:
    static constexpr std::size_t LayerCount = 12;

    BoosterBlock();
    ~BoosterBlock() override;

    // Template value: the layers, in the kind order Fire, Bomb, Skate, Heart, Shield, Clock,
    // Skull, ThroughBomb, ThroughSoftBlock, Egg, Damage, UpgradePiece.
    void SetLayers(std::vector<BoosterRenderer*> layers) { _layers = std::move(layers); }

    [[nodiscard]] BoosterType Type() const { return _type; }
    // Stores the kind and shows its layer only.
    void SetType(BoosterType type);
    void UpdateDisplay();

    void OnTriggerEnter2D(engine::BoxCollider& other) override;

    static void DeclareInjections(Orvane::InjectTable<BoosterBlock>& table);

protected:
    // Throws std::length_error when the template has fewer than twelve layers.
    void Awake() override;

private:
    void OnEnd();

    std::vector<BoosterRenderer*> _layers;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<IMapManager> _mapManager;
    BoosterType _type = BoosterType::Fire;
    std::vector<std::pair<BoosterType, BoosterRenderer*>> _items;
    Orvane::ObserverHandlePtr _observer;
};

}  // namespace App
