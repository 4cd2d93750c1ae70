/*
 * Turns pointer events into listener calls and, with the Animation transition, into pressed states
 * of the Animator on the same object.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Animator.h"

namespace engine {

std::uint64_t Button::AddClickListener(std::function<void()> listener) {
    const std::uint64_t id = _nextId++;
    _listeners.push_back({id, std::move(listener)});
    return id;
}

void Button::RemoveClickListener(std::uint64_t id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

void Button::Click() {
    if (!_interactable || !IsActiveAndEnabled()) return;
    // Iterating a copy keeps the loop valid when a listener adds or removes entries, or destroys
    // the button and its list.
    const std::vector<Listener> snapshot = _listeners;
    const Ref<Button> self(*this);
    for (const Listener& listener : snapshot) {
        if (!self) return;  // a listener destroyed the button: the rest do not hear a dead click
        listener.callback();
    }
}

void Button::OnPointerDown(const PointerEventData&) {
    if (_interactable) Animate(true);
}

// Unlike the press, the release does not ask for _interactable, so a button switched off while
// held still returns to its rest scale.
void Button::OnPointerUp(const PointerEventData&) { Animate(false); }

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Animate(bool pressed) {
    if (_transition != Transition::Animation) return;
    if (Animator* animator = GetGameObject().GetComponent<Animator>()) animator->SetPressed(pressed);
}

}  // namespace engine
