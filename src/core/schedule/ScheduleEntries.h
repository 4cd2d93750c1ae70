#pragma once

#include <cstdint>
#include <memory>

#include "core/schedule/IScheduleManager.h"

namespace Orvane::Internal {

// The common state of the three kinds of timers. The manager pointer is guarded by the manager's
// liveness token, so Clear() on an entry that outlived its manager does nothing.
class BaseScheduleEntry : public IScheduleEntry {
public:
    BaseScheduleEntry(IScheduleManager& manager, std::weak_ptr<const void> managerAlive, std::int32_t id)
        : _manager(&manager), _managerAlive(std::move(managerAlive)), _id(id) {}

    [[nodiscard]] std::int32_t Id() const final { return _id; }
    [[nodiscard]] bool IsExpired() const final { return _isExpired; }
    [[nodiscard]] float Elapsed() const final { return _elapsed; }
    void Clear() final;

    void SetExpired(bool expired) { _isExpired = expired; }
    // Adds delta to Elapsed; the kinds then decide whether to fire.
    virtual void ProcessUpdate(float delta) { _elapsed += delta; }

private:
    IScheduleManager* _manager;
    std::weak_ptr<const void> _managerAlive;
    std::int32_t _id;
    bool _isExpired = false;
    float _elapsed = 0.0f;
};

class LoopScheduleEntry final : public BaseScheduleEntry {
public:
    LoopScheduleEntry(IScheduleManager& manager, std::weak_ptr<const void> alive, std::int32_t id, float interval,
                      ScheduleAction action)
        : BaseScheduleEntry(manager, std::move(alive), id), _interval(interval), _action(std::move(action)) {}

    [[nodiscard]] float Duration() const override { return 0.0f; }
    // Fires at most once per update and carries the remainder over.
    void ProcessUpdate(float delta) override;

private:
    float _interval;
    ScheduleAction _action;
    float _accumulatedDelta = 0.0f;
};

class OnceScheduleEntry final : public BaseScheduleEntry {
public:
    OnceScheduleEntry(IScheduleManager& manager, std::weak_ptr<const void> alive, std::int32_t id, float delay,
                      ScheduleAction action)
        : BaseScheduleEntry(manager, std::move(alive), id), _delay(delay), _action(std::move(action)) {}

    [[nodiscard]] float Duration() const override { return _delay; }
    // Marks itself expired before its action runs.
    void ProcessUpdate(float delta) override;

private:
    float _delay;
    ScheduleAction _action;
    float _accumulatedDelta = 0.0f;
};

class UpdateScheduleEntry final : public BaseScheduleEntry {
public:
    UpdateScheduleEntry(IScheduleManager& manager, std::weak_ptr<const void> alive, std::int32_t id,
                        ScheduleUpdateAction action)
        : BaseScheduleEntry(manager, std::move(alive), id), _action(std::move(action)) {}

    [[nodiscard]] float Duration() const override { return 0.0f; }
    void ProcessUpdate(float delta) override;

private:
    ScheduleUpdateAction _action;
};

}  // namespace Orvane::Internal
