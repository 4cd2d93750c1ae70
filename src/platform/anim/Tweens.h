#pragma once

#include "platform/anim/Tween.h"
#include "platform/core/Vector.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <concepts>
#include <cstddef>
#include <functional>

namespace engine {

class Transform;

// A component with a colour whose alpha can be faded (sprites, labels, images).
template <class T>
concept ColoredComponent = std::derived_from<T, Component> && requires(T& target, Color color) {
    { target.GetColor() } -> std::convertible_to<Color>;
    target.SetColor(color);
};

// Makes tweens and drives them. Every tween is registered here when made and updated once per
// frame in the frame loop's tween phase (installed on first use) with the scaled frame delta.
class Tweens {
public:
    // A float from getter() (read at the first update) to end over duration seconds.
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    // An integer likewise; each step writes the nearest integer (halves to even).
    static Tween Int(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
    // An alpha in [0, 1] likewise, for fading a label, an image or a sprite; link the tween to
    // the faded object with SetLink.
    static Tween Fade(std::function<float()> getter, std::function<void(float)> setter, float endAlpha, float duration);
    // The alpha of a coloured component's colour; dies with the component's object.
    template <ColoredComponent T>
    static Tween Fade(T& target, float endAlpha, float duration);

    // Transform tweens: they write only while the transform exists and die with its object.
    static Tween Scale(Transform& transform, Vector3 endScale, float duration);
    static Tween LocalMove(Transform& transform, Vector3 endPosition, float duration);
    static Tween LocalMoveX(Transform& transform, float endX, float duration);
    static Tween LocalMoveY(Transform& transform, float endY, float duration);

    static Sequence MakeSequence();

    // Advances every playing tween by delta seconds (the tween phase does this each frame with
    // Time::DeltaTime()). Tweens made during the call first move in the next one.
    static void Update(float delta);

    // Tweens made and not yet completed or killed (nested ones not counted).
    [[nodiscard]] static std::size_t ActiveCount() noexcept;

    // Kills every tween without completing it and drops the tween-phase handler; for test set-up.
    static void ResetForTests();

private:
    static Tween Register(Tween tween);
};

template <ColoredComponent T>
Tween Tweens::Fade(T& target, float endAlpha, float duration) {
    Ref<T> ref(target);
    Tween tween = Fade(
        [ref] {
            T* t = ref.Get();
            return t ? static_cast<Color>(t->GetColor()).a : 0.0f;
        },
        [ref](float alpha) {
            if (T* t = ref.Get()) {
                Color color = t->GetColor();
                color.a = alpha;
                t->SetColor(color);
            }
        },
        endAlpha, duration);
    tween.SetLink(target.GetGameObject());
    return tween;
}

}  // namespace engine
