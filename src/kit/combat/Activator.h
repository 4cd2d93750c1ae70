#pragma once

#include <memory>

#include "platform/core/Task.h"

namespace Orvane {

// The action an activator runs.
class IActivatorListener {
public:
    virtual ~IActivatorListener() = default;

    // Starts the action; the task completes when it has ended.
    virtual engine::Task<> OnActivate() = 0;
};

using ActivatorListenerPtr = std::shared_ptr<IActivatorListener>;

// Decides when a listener's action runs. The owner drives it with its step's delta. Activators
// keep the listener they were given until End() (or the next Begin); main thread only.
class IActivator {
public:
    virtual ~IActivator() = default;

    virtual void Begin(ActivatorListenerPtr listener) = 0;
    virtual void End() = 0;
    // delta in seconds.
    virtual void ProcessUpdate(float delta) = 0;
};

// Runs the listener's action once per Begin, at once, without waiting for it (a failure of the
// action is written to the console). End and ProcessUpdate do nothing.
class SingleActivator final : public IActivator {
public:
    void Begin(ActivatorListenerPtr listener) override;
    void End() override {}
    void ProcessUpdate(float) override {}
};

}  // namespace Orvane
