#pragma once

#include <memory>
#include <optional>

#include "core/common/OrderedMap.h"
#include "core/observers/ObserverManager.h"
#include "gameplay/boosters/BoosterObserver.h"
#include "gameplay/boosters/IBoosterManager.h"

namespace Orvane {
class IEntityManager;
class IRandomManager;
class IScheduleManager;
}  // namespace Orvane

namespace App {

class ICharacterManager;
class IConfigManager;

// The level's booster stacks, skull curse, clock freeze and drop table. Owned by the hero
// manager. Events are dispatched synchronously inside the operation that causes them.
class DefaultBoosterManager final : public IBoosterManager, public Orvane::ObserverManager<BoosterObserver> {
public:
    // characterManager owns this manager and outlives it. The clock and curse timers run on two
    // separate views of scheduleManager, so clearing one never cancels the other.
    DefaultBoosterManager(std::shared_ptr<IConfigManager> configManager,
                          std::shared_ptr<Orvane::IEntityManager> entityManager,
                          std::shared_ptr<Orvane::IRandomManager> randomManager,
                          std::shared_ptr<Orvane::IScheduleManager> scheduleManager,
                          ICharacterManager& characterManager);
    ~DefaultBoosterManager() override;

    [[nodiscard]] std::optional<BoosterType> SkullBooster() const override { return _skullBooster; }
    // min(stored value or 0, limit); the stored value itself is never clamped.
    [[nodiscard]] int GetStackableBooster(BoosterType type) const override;
    // Stores value as given and dispatches OnStackedBoosterChanged(type, value).
    void SetStackableBooster(BoosterType type, int value) override;
    void ApplyBooster(BoosterType type) override;
    std::optional<BoosterType> GenerateBooster() override;
    void SetDropBoosterRate(BoosterType type, float rate) override;
    void SetDropBoosterRateConfig(const OrderedMap<BoosterType, float>& config) override;

    // The configuration's limit for the kind, or 999.
    [[nodiscard]] int GetBoosterLimit(BoosterType type) const;
    // Starts a curse of duration seconds, ending a running one first; kinds other than the four
    // curses do nothing.
    void ApplySkullBooster(BoosterType type, float duration);
    // Ends the running curse with its end event; nothing without one.
    void ClearSkullBooster();

    [[nodiscard]] int FireBooster() const { return GetStackableBooster(BoosterType::Fire); }
    void SetFireBooster(int value) { SetStackableBooster(BoosterType::Fire, value); }
    [[nodiscard]] int BombBooster() const { return GetStackableBooster(BoosterType::Bomb); }
    void SetBombBooster(int value) { SetStackableBooster(BoosterType::Bomb, value); }
    [[nodiscard]] int SkateBooster() const { return GetStackableBooster(BoosterType::Skate); }
    void SetSkateBooster(int value) { SetStackableBooster(BoosterType::Skate, value); }

private:
    void SetMonstersTimeMultiplier(float multiplier);

    std::shared_ptr<IConfigManager> _configManager;
    std::shared_ptr<Orvane::IEntityManager> _entityManager;
    std::shared_ptr<Orvane::IRandomManager> _randomManager;
    ICharacterManager& _characterManager;
    std::shared_ptr<Orvane::IScheduleManager> _boosterScheduler;
    std::shared_ptr<Orvane::IScheduleManager> _skullBoosterScheduler;
    OrderedMap<BoosterType, float> _dropBoosterRates;
    OrderedMap<BoosterType, int> _stackableBoosters;
    std::optional<BoosterType> _skullBooster;
};

}  // namespace App
