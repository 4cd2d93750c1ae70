#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "core/schedule/IScheduleManager.h"
#include "presentation/effects/IEffectItem.h"
#include "presentation/effects/IEffectItemConfig.h"
#include "presentation/effects/IEffectManager.h"

namespace Orvane {

class EffectManager;

// One effect of an EffectManager; made and owned by it. Its queries and operations act on its
// engine's entry.
class EffectItem final : public IEffectItem, public ObserverManager<EffectItemObserver> {
public:
    EffectItem(std::shared_ptr<IEffectItemConfig> config, EffectManager& effectManager, std::size_t entry);

    [[nodiscard]] std::string Id() const override { return _config->Id(); }
    [[nodiscard]] std::int32_t Count() const override;
    [[nodiscard]] float Amount() const override;
    [[nodiscard]] float Duration() const override;
    [[nodiscard]] bool IsEffective() const override { return Count() > 0; }
    [[nodiscard]] float ElapsedDuration() const override;
    void Apply(float duration, std::int32_t count = 1, float amount = 0.0f) override;
    void Stop(bool all) override;

    [[nodiscard]] IEffectItemConfig& Config() const { return *_config; }

private:
    std::shared_ptr<IEffectItemConfig> _config;
    EffectManager& _effectManager;  // the owner; outlives the item
    std::size_t _entry;
};

// Timed effects that stack: each application adds a stack with its own timer and amount, the
// oldest stack gives way past the effect's MaxCount, and every start and end is told to the
// effect's configuration, then to the item's observers, then to the engine's. Timers run on
// scheduleManager, which the owner advances; every callback runs inside Apply, Stop or that
// advance. Destroying the engine cancels its timers as Dispose does.
class EffectManager final : public IEffectManager, public ObserverManager<EffectManagerObserver> {
public:
    // One effect per config, in that order. Throws std::invalid_argument when two configs share an
    // id. The engine shares ownership of scheduleManager.
    EffectManager(std::shared_ptr<IScheduleManager> scheduleManager,
                  std::vector<std::shared_ptr<IEffectItemConfig>> configs);
    ~EffectManager() override;
    EffectManager(const EffectManager&) = delete;
    EffectManager& operator=(const EffectManager&) = delete;

    [[nodiscard]] IEffectItem* GetItem(std::string_view id) override;
    void StopAll() override;
    void Dispose() override;

private:
    friend class EffectItem;

    struct Stack {
        ScheduleEntryPtr timer;
        float amount = 0.0f;
    };
    struct Entry {
        std::unique_ptr<EffectItem> Item;
        float Amount = 0.0f;
        std::shared_ptr<IScheduleManager> ScheduleManager;  // this effect's own view of the clock
        std::vector<Stack> Entries;                         // oldest first
    };

    void Apply(std::size_t entry, float duration, std::int32_t count, float amount);
    void Stop(std::size_t entry, bool all);
    // Ends the first stack of the entry with this timer and amount.
    void RemoveStack(std::size_t entry, const IScheduleEntry* timer, float amount);
    [[nodiscard]] const Stack* Newest(std::size_t entry) const;

    std::shared_ptr<IScheduleManager> _scheduleManager;
    std::vector<Entry> _entries;
};

}  // namespace Orvane
