#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class SkeletonAnimation;
class SkeletonData;
class TrackEntry;
}  // namespace engine

namespace App {

// A thin wrapper over a skeletal-animation component for the tank renderers: plays clips on
// numbered tracks, chooses the skin and mirrors the skeleton. The component must outlive the
// helper (both live on the same pooled scene object).
class SkeletalHelper {
public:
    explicit SkeletalHelper(engine::SkeletonAnimation* animation);

    [[nodiscard]] const std::optional<std::string>& Skin() const { return _skin; }
    // Stores the name and shows it when the skeleton data has a skin of that name.
    void SetSkin(std::optional<std::string> skin);
    void UpdateSkin();

    // -1 mirrors along that axis.
    [[nodiscard]] float ScaleX() const { return _scaleX; }
    void SetScaleX(float value);
    [[nodiscard]] float ScaleY() const { return _scaleY; }
    void SetScaleY(float value);

    // Plays the clip on track 0 (or trackIndex); onComplete (may be empty) runs at the new
    // entry's completion. Answers the entry, or nullptr when the clip or the skeleton is missing.
    engine::TrackEntry* Play(const std::string& name, bool loop, std::function<void()> onComplete);
    engine::TrackEntry* Play(const std::string& name, int trackIndex, bool loop, std::function<void()> onComplete);
    // Clears the track and puts the skeleton back in its setup pose.
    void ClearTrack(int trackIndex);
    // Clears every track, so no completion registered earlier can run.
    void ClearTracks();
    // Switches to another skeleton asset, keeping the horizontal scale, the skin and the clip
    // playing on track 0 (with its time).
    void SetData(std::shared_ptr<const engine::SkeletonData> data);

private:
    // The component's skeleton built on demand (its own Awake may not have run yet).
    bool EnsureSkeleton();

    engine::SkeletonAnimation* _animation;
    std::optional<std::string> _skin;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
};

}  // namespace App
