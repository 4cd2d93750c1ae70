#pragma once

#include "platform/anim/ParticleColor.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <vector>

namespace engine {

// The particle-system stand-in: a timed sprite effect. While playing it shows its frames as a
// flipbook spread over its duration (or the sprite set on it), tinted by its start colour and,
// when enabled, its colour over lifetime. A single play ends after its duration; a looping one
// runs until stopped. Child particle systems play and stop with it, and it counts as alive
// while any of them is.
class ParticleSystem : public SpriteRenderer {
public:
    // Room for the system and a few below it: a copy made ahead of play collects them at its first
    // play without allocating.
    ParticleSystem() { _children.reserve(4); }

    // Seconds of one play (above 0; 1 by default).
    [[nodiscard]] float Duration() const noexcept { return _duration; }
    void SetDuration(float seconds) noexcept { _duration = seconds > 0.0f ? seconds : 0.0f; }
    [[nodiscard]] bool Looping() const noexcept { return _looping; }
    void SetLooping(bool looping) noexcept { _looping = looping; }
    // The flipbook shown over one play; empty to show the sprite set on it.
    [[nodiscard]] const std::vector<Sprite>& Frames() const noexcept { return _frames; }
    void SetFrames(std::vector<Sprite> frames) { _frames = std::move(frames); }

    [[nodiscard]] const ParticleColor& StartColor() const noexcept { return _startColor; }
    void SetStartColor(const ParticleColor& color) { _startColor = color; }
    [[nodiscard]] bool ColorOverLifetimeEnabled() const noexcept { return _colorOverLifetimeEnabled; }
    void SetColorOverLifetimeEnabled(bool enabled) noexcept { _colorOverLifetimeEnabled = enabled; }
    [[nodiscard]] const ParticleColor& ColorOverLifetime() const noexcept { return _colorOverLifetime; }
    void SetColorOverLifetime(const ParticleColor& color) { _colorOverLifetime = color; }

    // The stop notification: runs from this system's per-frame update in the frame after it
    // (with its children) stopped being alive, once per play. The callback may play it again
    // or destroy its object. Kept until replaced.
    void SetStopCallback(std::function<void()> callback) { _onStopped = std::move(callback); }

    // Starts a play from the beginning (restarting one that runs).
    void Play(bool withChildren = true);
    // Ends the play; the stop notification follows in the next update.
    void Stop(bool withChildren = true);

    // This system's own play runs.
    [[nodiscard]] bool IsPlaying() const noexcept { return _playing; }
    [[nodiscard]] bool IsAlive(bool withChildren = true) const;
    // Seconds into the current play.
    [[nodiscard]] float Time() const noexcept { return _time; }

    void Draw(RenderContext& context) override;

protected:
    void Update() override;

private:
    // The systems below this one, collected anew at each call into a buffer kept for reuse; valid
    // until the next call.
    [[nodiscard]] const std::vector<ParticleSystem*>& Children() const;
    // other is one of Children(): on this object or below it, and not this one.
    [[nodiscard]] bool IsBelow(const ParticleSystem& other) const;

    float _duration = 1.0f;
    bool _looping = false;
    std::vector<Sprite> _frames;
    mutable std::vector<ParticleSystem*> _children;
    // The system below this one last found playing. While an effect waits for its children to end
    // it asks every frame, and the same child usually still plays: that answer needs no walk over
    // the subtree.
    mutable Ref<ParticleSystem> _playingChild;
    ParticleColor _startColor;
    bool _colorOverLifetimeEnabled = false;
    ParticleColor _colorOverLifetime;
    std::function<void()> _onStopped;

    bool _playing = false;
    bool _awaitingStop = false;  // a play began and its stop has not been notified yet
    float _time = 0.0f;
    float _random = 0.0f;
};

}  // namespace engine
