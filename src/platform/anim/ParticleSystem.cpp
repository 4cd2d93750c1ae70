/*
 * Play and Stop only set state, on this system and those below it. Update advances the clock, ends
 * a play that does not loop and runs the stop callback once nothing in the subtree plays. Draw
 * derives the flipbook frame and the tint from that same clock, so it shows nothing new unless
 * Update runs.
 */
#include "platform/anim/ParticleSystem.h"

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <random>

namespace engine {

namespace {
// Its own generator: effects must not shift the draws of the game's global random.
float NextRandom() {
    static std::minstd_rand generator(12345u);
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::Children() const {
    GetGameObject().GetComponentsInChildren<ParticleSystem>(true, _children);
    std::erase(_children, this);
    return _children;
}

void ParticleSystem::Play(bool withChildren) {
    _playing = true;
    _awaitingStop = true;
    _time = 0.0f;
    // Drawn once per play, so a random colour holds steady from frame to frame.
    _random = NextRandom();
    if (withChildren) {
        // Children() already lists the whole subtree, so each child is told not to pass the call
        // on.
        for (ParticleSystem* child : Children()) child->Play(false);
    }
}

void ParticleSystem::Stop(bool withChildren) {
    _playing = false;
    if (withChildren) {
        for (ParticleSystem* child : Children()) child->Stop(false);
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_playing) return true;
    if (!withChildren) return false;
    // The remembered child may have been moved elsewhere in the hierarchy, so its place is checked
    // again before it counts.
    if (const ParticleSystem* known = _playingChild.Get(); known != nullptr && known->_playing && IsBelow(*known)) {
        return true;
    }
    for (ParticleSystem* child : Children()) {
        if (child->_playing) {
            _playingChild = child;
            return true;
        }
    }
    _playingChild.Reset();
    return false;
}

bool ParticleSystem::IsBelow(const ParticleSystem& other) const {
    if (&other == this) return false;
    const Transform& own = GetTransform();
    for (const Transform* at = &other.GetTransform(); at != nullptr; at = at->Parent()) {
        if (at == &own) return true;
    }
    return false;
}

void ParticleSystem::Update() {
    if (_playing) {
        _time += Time::DeltaTime();
        if (!_looping && _time >= _duration) _playing = false;
    }
    if (_awaitingStop && !IsAlive(true)) {
        // Cleared before the callback, so that a Play inside it arms the next notification.
        _awaitingStop = false;
        if (_onStopped) {
            auto callback = _onStopped;  // it may replace itself
            callback();
        }
    }
}

void ParticleSystem::Draw(RenderContext& context) {
    if (!_playing) return;
    // Looping wraps here: 5 s into a 2 s effect gives life 0.5, which is index 2 of 4 frames. A
    // zero duration gives 1, which the clamp below turns into the last frame.
    const float life = _duration > 0.0f ? std::fmod(_time, _duration) / _duration : 1.0f;
    if (!_frames.empty()) {
        auto index = static_cast<std::size_t>(life * static_cast<float>(_frames.size()));
        if (index >= _frames.size()) index = _frames.size() - 1;
        SetSprite(_frames[index]);
    }
    const Color tint = _startColor.Evaluate(life, _random);
    const Color lifetime = _colorOverLifetimeEnabled ? _colorOverLifetime.Evaluate(life, _random) : Color::White();
    const Color base = GetColor();
    SetColor(Multiply(base, Multiply(tint, lifetime)));
    SpriteRenderer::Draw(context);
    // The tint lasts for this draw only; left in place, it would multiply into itself each frame.
    SetColor(base);
}

}  // namespace engine
