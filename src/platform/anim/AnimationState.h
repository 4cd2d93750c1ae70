#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SmallFunction.h"

namespace engine {

class Skeleton;
class SkeletonData;
struct AnimationClip;

// One clip playing on one track.
class TrackEntry {
public:
    // Held inline: clips with listeners start many times a second.
    using Listener = SmallFunction<void(TrackEntry&), 48>;

    [[nodiscard]] int TrackIndex() const noexcept { return _track; }
    [[nodiscard]] const AnimationClip& Clip() const noexcept { return *_clip; }
    [[nodiscard]] const std::string& AnimationName() const noexcept;
    [[nodiscard]] bool Loop() const noexcept { return _loop; }
    void SetLoop(bool loop) noexcept { _loop = loop; }
    // Seconds since the clip started on its track (not wrapped for loops).
    [[nodiscard]] float TrackTime() const noexcept { return _time; }
    void SetTrackTime(float seconds) noexcept { _time = seconds > 0.0f ? seconds : 0.0f; }

    // Adds a listener of this entry's completion: a single play completes once, when its time
    // reaches the clip's duration (the last frame stays until the track is cleared); a looping
    // entry completes at the end of every loop (at most once per update, so an update longer
    // than the clip reports one loop end). Listeners run from AnimationState::Update,
    // after every track has advanced, in the order added; they may set or clear tracks.
    // An entry that was cleared or replaced before its turn completes no more.
    void OnComplete(Listener listener);

private:
    friend class AnimationState;
    TrackEntry(int track, const AnimationClip& clip, bool loop) : _track(track), _clip(&clip), _loop(loop) {}
    // Makes a spare or replaced entry a fresh play of clip, keeping only its storage.
    void Reset(int track, const AnimationClip& clip, bool loop);

    int _track;
    const AnimationClip* _clip;  // owned by the state's data
    bool _loop;
    float _time = 0.0f;
    bool _completedOnce = false;
    std::vector<Listener> _onComplete;
};

// Numbered tracks of clips over one skeleton asset. A higher track draws over a lower one: the
// frame shown is that of the highest track holding a clip with frames.
class AnimationState {
public:
    // data must not be null.
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Plays the clip on the track from its start, replacing what played there. An unknown
    // clip name or a track outside [0, MaxTracks) is a fault in designers' data: it is logged
    // to the console, the track keeps its entry and the answer is null. The entry stays valid
    // until its track is cleared or replaced or the state is destroyed.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    void ClearTrack(int track);
    void ClearTracks();
    // Null when the track is empty (or out of range).
    [[nodiscard]] TrackEntry* GetCurrent(int track) const noexcept;

    // Advances every track by delta times the time scale, then runs the completions due.
    void Update(float delta);
    // Poses the skeleton with the shown frame; leaves it as it is when no track has frames.
    void Apply(Skeleton& skeleton) const;

    [[nodiscard]] float TimeScale() const noexcept { return _timeScale; }
    void SetTimeScale(float scale) noexcept { _timeScale = scale; }

    [[nodiscard]] const SkeletonData& Data() const noexcept { return *_data; }

    static constexpr int MaxTracks = 16;

private:
    std::shared_ptr<const SkeletonData> _data;
    // Takes entry off its track; one that nothing else holds is kept for the next SetAnimation.
    void Recycle(std::shared_ptr<TrackEntry>& entry);

    static constexpr int ReadyEntries = 2;             // made with the state, for its first tracks
    std::vector<std::shared_ptr<TrackEntry>> _tracks;  // index = track number; null = empty
    // Cleared entries without listeners (also those replaced while a completion pass held them),
    // and the scratch list of an update's completions: clips change many times a second, and
    // entries, listener lists and the list stay allocated.
    std::vector<std::shared_ptr<TrackEntry>> _spare;
    std::vector<std::shared_ptr<TrackEntry>> _completed;
    float _timeScale = 1.0f;
};

}  // namespace engine
