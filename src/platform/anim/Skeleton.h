#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SkeletonData;
class Skin;
struct Sprite;

// The posed instance of a skeleton asset: its skin, its scale and the frame the animation state
// applied last. In this flipbook runtime a pose is one frame key; the setup pose is the data's
// setup frame.
class Skeleton {
public:
    // data must not be null.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    [[nodiscard]] const SkeletonData& Data() const noexcept { return *_data; }
    [[nodiscard]] const std::shared_ptr<const SkeletonData>& DataPtr() const noexcept { return _data; }

    // The skin in use; null means the data's default skin alone.
    [[nodiscard]] const std::shared_ptr<const Skin>& GetSkin() const noexcept { return _skin; }
    // By name: an unknown name is a fault in designers' data; it is logged to the console and
    // the skin stays as it was. Answers whether the skin changed to the named one.
    bool SetSkin(std::string_view name);
    // Any skin, e.g. one mixed from several (null: the default skin alone). Build the skin
    // first: changes made to it after it was set may not show.
    void SetSkin(std::shared_ptr<const Skin> skin);

    // -1 mirrors the drawing along that axis; the magnitude scales it.
    [[nodiscard]] float ScaleX() const noexcept { return _scaleX; }
    [[nodiscard]] float ScaleY() const noexcept { return _scaleY; }
    void SetScaleX(float scale) noexcept { _scaleX = scale; }
    void SetScaleY(float scale) noexcept { _scaleY = scale; }

    // Back to the setup frame; the animation state's next Apply poses it again.
    void SetToSetupPose();
    void SetSlotsToSetupPose() { SetToSetupPose(); }

    // The frame key shown, set by AnimationState::Apply (empty: nothing to draw).
    [[nodiscard]] const std::string& FrameKey() const noexcept { return _frameKey; }
    // Degrees the shown frame is turned (its clip's rotation; 0 in the setup pose).
    [[nodiscard]] float FrameRotation() const noexcept { return _frameRotation; }
    void SetFrameKey(std::string_view key, float rotation = 0.0f);

    // The sprite name for the shown frame through the skin, the default skin, then the key
    // itself; empty when nothing is shown.
    [[nodiscard]] std::string SpriteName() const;
    // That sprite in the data's atlas; null without an atlas or when the atlas lacks it.
    // Looked up again only when the frame or the skin changed.
    [[nodiscard]] const Sprite* FindSprite() const;

private:
    std::shared_ptr<const SkeletonData> _data;
    std::shared_ptr<const Skin> _skin;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    std::string _frameKey;
    float _frameRotation = 0.0f;
    // The last lookup of FindSprite; the atlas outlives it because the data holds the atlas.
    mutable bool _spriteKnown = false;
    mutable const Sprite* _sprite = nullptr;
};

}  // namespace engine
