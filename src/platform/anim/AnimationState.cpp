#include "platform/anim/AnimationState.h"

#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/Console.h"

#include <cmath>
#include <iterator>
#include <stdexcept>

namespace engine {

const std::string& TrackEntry::AnimationName() const noexcept { return _clip->name; }

void TrackEntry::OnComplete(Listener listener) {
    if (listener) _onComplete.push_back(std::move(listener));
}

void TrackEntry::Reset(int track, const AnimationClip& clip, bool loop) {
    _track = track;
    _clip = &clip;
    _loop = loop;
    _time = 0.0f;
    _completedOnce = false;
    _onComplete.clear();
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    if (!_data) throw std::invalid_argument("AnimationState needs skeleton data; load it with SkeletonData::Load");
    // Made with its skeleton, ahead of play: the lists get their room now and the first tracks (a
    // pose and a shot drawn over it) find an entry with room for listeners, so the first clips a
    // pooled copy plays allocate nothing.
    _tracks.reserve(MaxTracks);
    _spare.reserve(MaxTracks);
    _completed.reserve(MaxTracks);
    if (_data->Clips().empty()) return;
    for (int i = 0; i < ReadyEntries; ++i) {
        std::shared_ptr<TrackEntry> entry(new TrackEntry(i, _data->Clips().front(), false));
        entry->_onComplete.reserve(2);
        _spare.push_back(std::move(entry));
    }
}

AnimationState::~AnimationState() = default;

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0 || track >= MaxTracks) {
        Console::Warning("Skeleton " + _data->Source() + ": track " + std::to_string(track) + " is out of range; \"" +
                         std::string(name) + "\" not played");
        return nullptr;
    }
    const AnimationClip* clip = _data->FindClip(name);
    if (!clip) {
        Console::Warning("Skeleton " + _data->Source() + ": no clip named \"" + std::string(name) + "\"; not played");
        return nullptr;
    }
    if (_tracks.size() <= static_cast<std::size_t>(track)) _tracks.resize(static_cast<std::size_t>(track) + 1);
    std::shared_ptr<TrackEntry>& slot = _tracks[static_cast<std::size_t>(track)];
    // An entry that a running completion pass still holds is compared there with the track's
    // current one, so it is replaced by another object rather than reused.
    if (slot != nullptr && slot.use_count() > 1) slot.reset();
    if (slot == nullptr && !_spare.empty()) {
        slot = std::move(_spare.back());
        _spare.pop_back();
    }
    if (slot == nullptr) {
        slot.reset(new TrackEntry(track, *clip, loop));
    } else {
        slot->Reset(track, *clip, loop);
    }
    return slot.get();
}

void AnimationState::Recycle(std::shared_ptr<TrackEntry>& entry) {
    if (entry != nullptr && entry.use_count() == 1 && _spare.size() < static_cast<std::size_t>(MaxTracks)) {
        entry->_onComplete.clear();  // what the listeners hold goes now, as with a destroyed entry
        _spare.push_back(std::move(entry));
    }
    entry.reset();
}

void AnimationState::ClearTrack(int track) {
    if (track >= 0 && static_cast<std::size_t>(track) < _tracks.size())
        Recycle(_tracks[static_cast<std::size_t>(track)]);
}

void AnimationState::ClearTracks() {
    for (auto& entry : _tracks) Recycle(entry);
}

TrackEntry* AnimationState::GetCurrent(int track) const noexcept {
    if (track < 0 || static_cast<std::size_t>(track) >= _tracks.size()) return nullptr;
    return _tracks[static_cast<std::size_t>(track)].get();
}

void AnimationState::Update(float delta) {
    const float step = delta * _timeScale;
    const float advance = std::isfinite(step) && step > 0.0f ? step : 0.0f;

    // Listeners may replace or clear tracks: collect first, keep the entries alive, and skip
    // any that are no longer current when their turn comes. The list is the state's own scratch,
    // taken out for the pass so that an update run from a listener starts its own.
    std::vector<std::shared_ptr<TrackEntry>> completed = std::move(_completed);
    completed.clear();
    for (const auto& entry : _tracks) {
        if (!entry) continue;
        const float before = entry->_time;
        entry->_time += advance;
        const float duration = entry->_clip->duration;
        bool complete = false;
        if (entry->_loop) {
            complete = duration <= 0.0f || std::floor(entry->_time / duration) > std::floor(before / duration);
        } else {
            complete = !entry->_completedOnce && entry->_time >= duration;
        }
        if (complete) {
            entry->_completedOnce = true;
            if (!entry->_onComplete.empty()) completed.push_back(entry);
        }
    }
    for (const auto& entry : completed) {
        const auto index = static_cast<std::size_t>(entry->_track);
        if (index >= _tracks.size() || _tracks[index] != entry) continue;
        // The listeners are taken out while they run (a listener may add listeners, which wait for
        // the next completion) and put back before the ones added, whatever leaves the loop.
        struct PutBack {
            TrackEntry& entry;
            std::vector<TrackEntry::Listener> listeners;
            ~PutBack() {
                if (!entry._onComplete.empty()) {
                    listeners.insert(listeners.end(), std::make_move_iterator(entry._onComplete.begin()),
                                     std::make_move_iterator(entry._onComplete.end()));
                }
                entry._onComplete = std::move(listeners);
            }
        } running{*entry, std::move(entry->_onComplete)};
        entry->_onComplete.clear();
        for (const auto& listener : running.listeners) {
            listener(*entry);
            if (index >= _tracks.size() || _tracks[index] != entry) break;
        }
    }
    // An entry replaced by one of the listeners (a shot clip followed by the idle one) is held by
    // this list alone now: keep it for the next SetAnimation rather than freeing it.
    for (auto& entry : completed) Recycle(entry);
    completed.clear();
    if (_completed.capacity() < completed.capacity()) _completed = std::move(completed);
}

void AnimationState::Apply(Skeleton& skeleton) const {
    for (auto it = _tracks.rbegin(); it != _tracks.rend(); ++it) {
        const auto& entry = *it;
        if (!entry) continue;
        const int frame = entry->_clip->FrameAt(entry->_time, entry->_loop);
        if (frame < 0) continue;
        skeleton.SetFrameKey(entry->_clip->frames[static_cast<std::size_t>(frame)], entry->_clip->rotation);
        return;
    }
}

}  // namespace engine
