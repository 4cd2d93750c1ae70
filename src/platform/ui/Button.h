#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

// A pressable interface object: a click on it (press and release over it) calls its click
// listeners while it is interactable. With the Animation transition it drives the Animator on
// its object (pressed while held). Put a raycast graphic on the same object or a child.
class Button final : public Component, public IPointerHandler {
public:
    enum class Transition { None, Animation };

    [[nodiscard]] bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool interactable) noexcept { _interactable = interactable; }

    [[nodiscard]] Transition GetTransition() const noexcept { return _transition; }
    void SetTransition(Transition transition) noexcept { _transition = transition; }

    // Listeners are called in the order added, over a snapshot: one added or removed during a
    // click counts from the next click. A listener may destroy the button.
    std::uint64_t AddClickListener(std::function<void()> listener);
    void RemoveClickListener(std::uint64_t id);
    void RemoveAllClickListeners() { _listeners.clear(); }

    // What a click does, also for scripts and tests that press it directly.
    void Click();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    void Animate(bool pressed);

    struct Listener {
        std::uint64_t id;
        std::function<void()> callback;
    };
    std::vector<Listener> _listeners;
    std::uint64_t _nextId = 1;
    bool _interactable = true;
    Transition _transition = Transition::None;
};

}  // namespace engine
