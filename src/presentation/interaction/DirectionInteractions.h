#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "core/common/MoveDirection.h"
#include "core/observers/ObserverHandle.h"
#include "platform/core/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventTrigger.h"
#include "presentation/interaction/IInputDetector.h"
#include "presentation/interaction/IInputInteraction.h"

namespace Orvane {

class IJoystick;

// The shared step of the direction interactions: a new candidate becomes the value, and a change
// to a non-zero value is announced once, on the update in which it happens. Returning to rest is
// not announced.
class VectorInteraction : public InputInteraction<engine::Vector2> {
public:
    [[nodiscard]] engine::Vector2 Value() const override { return _value; }

protected:
    void Offer(engine::Vector2 candidate);

private:
    engine::Vector2 _value{0.0f, 0.0f};
};

// The sum of the unit vectors of the directions whose detectors are triggered (opposites cancel,
// neighbours give a diagonal). Does not own its detectors: Dispose leaves them as they are.
class DirectionInteraction final : public VectorInteraction {
public:
    explicit DirectionInteraction(std::map<MoveDirection, std::shared_ptr<IInputDetector>> detectors);

    void ProcessUpdate(float delta) override;
    void Dispose() override {}

private:
    std::map<MoveDirection, std::shared_ptr<IInputDetector>> _detectors;
    std::map<MoveDirection, engine::Vector2> _directions;
};

// The pointer movement of the last drag event on a control, when longer than minDistance screen
// pixels (else zero); zero again at the beginning and the end of a drag.
class DragDirectionInteraction final : public VectorInteraction {
public:
    DragDirectionInteraction(engine::EventTrigger& trigger, float minDistance);
    ~DragDirectionInteraction() override;

    void ProcessUpdate(float delta) override;
    // Removes its three entries from the trigger.
    void Dispose() override;

private:
    engine::Ref<engine::EventTrigger> _trigger;
    float _minDistance;
    std::uint64_t _entries[3] = {0, 0, 0};
    // Shared with the entries' callbacks.
    std::shared_ptr<engine::Vector2> _lastDelta = std::make_shared<engine::Vector2>();
};

// The last direction an on-screen joystick reported. The joystick must outlive the interaction's
// registration (until Dispose or destruction).
class JoystickDirectionInteraction final : public VectorInteraction {
public:
    explicit JoystickDirectionInteraction(IJoystick& joystick);

    void ProcessUpdate(float delta) override;
    void Dispose() override { _handle.Dispose(); }

private:
    ObserverHandle _handle;
    std::shared_ptr<engine::Vector2> _lastDirection = std::make_shared<engine::Vector2>();
};

// A wrapped vector interaction reduced to its dominant axis ((x, 0) when |x| > |y|, else (0, y)).
// Its performed events carry the wrapped value as it was, not reduced. Owns the wrapped one.
class DirectionInteractionNormalizer final : public InputInteraction<engine::Vector2> {
public:
    explicit DirectionInteractionNormalizer(std::shared_ptr<IInputInteraction<engine::Vector2>> interaction);

    [[nodiscard]] engine::Vector2 Value() const override;
    void ProcessUpdate(float delta) override { _interaction->ProcessUpdate(delta); }
    void Dispose() override;

private:
    std::shared_ptr<IInputInteraction<engine::Vector2>> _interaction;
    ObserverHandle _handle;
};

}  // namespace Orvane
