/*
 * Makes tweens and drives them once per frame. Each factory wraps a getter, a setter and the
 * arithmetic for its value type in a core, and Register puts that core in one shared list and
 * hooks Update to the tween phase if no handler is active. Update advances the top-level tweens
 * still playing, kills those whose target is gone, then sweeps out the ended and nested ones. A
 * sequence goes through the same list, while tweens placed in it drop out and are moved by the
 * sequence instead.
 */
#include "platform/anim/Tweens.h"

#include "platform/anim/TweenCore.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {

namespace {

// The list shares ownership of the cores, so a tween plays on even when the caller keeps no handle
// to it.
struct TweenRegistry {
    std::vector<std::shared_ptr<detail::TweenCore>> tweens;  // top-level and fresh ones
    PhaseRegistration phase;
};

TweenRegistry& Registry() {
    // Never destroyed: tweens may still be alive while other statics go at exit.
    static auto* registry = new TweenRegistry;
    return *registry;
}

float LerpFloat(const float& a, const float& b, float t) { return a + (b - a) * t; }

int LerpInt(const int& a, const int& b, float t) {
    const double value = static_cast<double>(a) + (static_cast<double>(b) - a) * static_cast<double>(t);
    const double rounded = std::nearbyint(value);
    if (rounded >= 2147483647.0) return 2147483647;
    if (rounded <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(rounded);
}

Vector3 LerpVector(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Callers name T explicitly, since it cannot be deduced from a lambda passed as a std::function.
template <class T>
std::shared_ptr<detail::ValueTween<T>> MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end,
                                                 float duration, T (*lerp)(const T&, const T&, float),
                                                 T (*add)(const T&, const T&)) {
    auto core = std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), end, duration, lerp);
    core->add = add;
    return core;
}

float AddFloat(const float& a, const float& b) { return a + b; }
// Adds in 64 bits and clamps, so a relative tween starting at 2147483647 with an offset of 1 ends
// at 2147483647 instead of overflowing.
int AddInt(const int& a, const int& b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, -2147483647LL - 1, 2147483647LL));
}
Vector3 AddVector(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// Both closures hold a Ref and look the transform up on every call, so neither keeps a plain
// pointer to an object that may be destroyed between frames.
template <class T>
std::shared_ptr<detail::TweenCore> TransformTween(Transform& transform, T end, float duration,
                                                  std::function<T(Transform&)> get,
                                                  std::function<void(Transform&, T)> set,
                                                  T (*lerp)(const T&, const T&, float), T (*add)(const T&, const T&)) {
    Ref<Transform> ref(transform);
    auto core = MakeValue<T>(
        [ref, get] {
            Transform* t = ref.Get();
            return t ? get(*t) : T{};
        },
        [ref, set](T value) {
            if (Transform* t = ref.Get()) set(*t, value);
        },
        end, duration, lerp, add);
    // Lets TargetsAlive notice the destroyed object, so Update kills the tween before it advances
    // and the fallback T{} is not taken as a start value.
    core->SetTarget(transform.GetGameObject());
    return core;
}

}  // namespace

Tween Tweens::Register(Tween tween) {
    TweenRegistry& registry = Registry();
    // The handler is added on demand, with the first tween, and again if the registration has
    // since been reset.
    if (!registry.phase.Active()) {
        registry.phase = FrameLoop::AddPhaseHandler(FramePhase::Tweens, [] { Tweens::Update(Time::DeltaTime()); });
    }
    registry.tweens.push_back(tween._core);
    return tween;
}

Tween Tweens::Float(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Register(
        Tween(MakeValue<float>(std::move(getter), std::move(setter), end, duration, &LerpFloat, &AddFloat)));
}

Tween Tweens::Int(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
    return Register(Tween(MakeValue<int>(std::move(getter), std::move(setter), end, duration, &LerpInt, &AddInt)));
}

// A plain float tween: endAlpha is not limited to a range here, and an overshooting ease reaches
// the setter as it is.
Tween Tweens::Fade(std::function<float()> getter, std::function<void(float)> setter, float endAlpha, float duration) {
    return Float(std::move(getter), std::move(setter), endAlpha, duration);
}

Tween Tweens::Scale(Transform& transform, Vector3 endScale, float duration) {
    return Register(Tween(TransformTween<Vector3>(
        transform, endScale, duration, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, &LerpVector, &AddVector)));
}

Tween Tweens::LocalMove(Transform& transform, Vector3 endPosition, float duration) {
    return Register(Tween(TransformTween<Vector3>(
        transform, endPosition, duration, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, &LerpVector, &AddVector)));
}

// Moves x alone. The setter reads the current position on each write and replaces just x, so (1,
// 2, 3) with x 5 becomes (5, 2, 3), and a LocalMoveY can run on the same transform at the same
// time.
Tween Tweens::LocalMoveX(Transform& transform, float endX, float duration) {
    Ref<Transform> ref(transform);
    auto core = MakeValue<float>(
        [ref] {
            Transform* t = ref.Get();
            return t ? t->LocalPosition().x : 0.0f;
        },
        [ref](float x) {
            if (Transform* t = ref.Get()) {
                Vector3 p = t->LocalPosition();
                p.x = x;
                t->SetLocalPosition(p);
            }
        },
        endX, duration, &LerpFloat, &AddFloat);
    core->SetTarget(transform.GetGameObject());
    return Register(Tween(core));
}

Tween Tweens::LocalMoveY(Transform& transform, float endY, float duration) {
    Ref<Transform> ref(transform);
    auto core = MakeValue<float>(
        [ref] {
            Transform* t = ref.Get();
            return t ? t->LocalPosition().y : 0.0f;
        },
        [ref](float y) {
            // Reads the position afresh instead of keeping one from the start, which would undo
            // changes made to x and z meanwhile.
            if (Transform* t = ref.Get()) {
                Vector3 p = t->LocalPosition();
                p.y = y;
                t->SetLocalPosition(p);
            }
        },
        endY, duration, &LerpFloat, &AddFloat);
    core->SetTarget(transform.GetGameObject());
    return Register(Tween(core));
}

Sequence Tweens::MakeSequence() {
    Sequence sequence(std::make_shared<detail::SequenceCore>());
    // Register takes a plain Tween, so just the shared core is passed on, and the Sequence handle
    // is returned separately to keep its type. Left empty, the sequence has zero length and
    // completes on its first update.
    Register(sequence);
    return sequence;
}

void Tweens::Update(float delta) {
    TweenRegistry& registry = Registry();
    // Tweens made by callbacks during this update are appended and wait for the next one.
    const std::size_t count = registry.tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Holds its own reference and goes by index, because a callback may add a tween and make
        // the vector reallocate.
        const auto core = registry.tweens[i];
        // A tween is registered before it can be appended to a sequence, so nested ones still turn
        // up here until the sweep below. Moving them here as well would play them twice.
        if (core->nested || !core->IsPlaying()) continue;
        if (!core->TargetsAlive()) {
            // Runs the onEnd callbacks but not onComplete, so a waiting task still finishes.
            core->Kill();
            continue;
        }
        core->Advance(delta);
    }
    // Done after the loop so that indexes stay valid during it. Nested cores live on through the
    // entries of their sequence.
    std::erase_if(registry.tweens, [](const auto& core) { return core->nested || !core->IsPlaying(); });
}

// Filters instead of taking the list size, since ended and nested tweens stay listed until the
// next sweep.
std::size_t Tweens::ActiveCount() noexcept {
    const auto& tweens = Registry().tweens;
    return static_cast<std::size_t>(std::count_if(tweens.begin(), tweens.end(),
                                                  [](const auto& core) { return !core->nested && core->IsPlaying(); }));
}

void Tweens::ResetForTests() {
    TweenRegistry& registry = Registry();
    // Emptied before the kills, because onEnd callbacks may register new tweens and would
    // otherwise change the vector being walked. Nested tweens are skipped, as killing their
    // sequence releases them.
    auto tweens = std::move(registry.tweens);
    registry.tweens.clear();
    for (const auto& core : tweens) {
        if (!core->nested) core->Kill();
    }
    registry.phase.Reset();
}

}  // namespace engine
