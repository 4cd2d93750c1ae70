#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/common/MoveDirection.h"
#include "gameplay/view/SkeletalHelper.h"
#include "platform/scene/Component.h"

namespace engine {
class SkeletonAnimation;
}

namespace App {

class Monster;

// The look of one enemy kind: picks the clip and the mirroring for the tank's facing and plays
// the move, shoot, spawn, attack and death clips on its skeletal animation. Side clips are drawn
// facing left and mirrored for the right. Lives on the pooled enemy template.
class MonsterRendererSkin : public engine::Component {
public:
    static constexpr int ShootTrackIndex = 1;

    // The clip names (designer data); the defaults are those of the enemy skeleton.
    struct Clips {
        std::string moveSide = "Move Side";
        std::string moveUp = "Move Up";
        std::string moveDown = "Move Down";
        std::string dieSide = "Die Side";
        std::string dieUp = "Die Up";
        std::string dieDown = "Die Down";
        std::string attackDown = "Attack Down";
        std::string attackSide = "Attack Side";
        std::string attackUp = "Attack Up";
        std::string spawnDown = "Spawn";
    };

    // Template values: the animation component (on this object or below) and the clips.
    void SetAnimation(engine::SkeletonAnimation* animation) { _animation = animation; }
    void SetClips(Clips clips) { _clips = std::move(clips); }

    [[nodiscard]] const std::string& Skin() const { return _skin; }
    void SetSkin(const std::string& skin);
    [[nodiscard]] Orvane::MoveDirection Direction() const { return _direction; }
    void SetDirection(Orvane::MoveDirection direction);
    // The tank this look belongs to; set by the tank's Config, lives on the same object.
    [[nodiscard]] Monster* Owner() const { return _owner; }
    void SetOwner(Monster* owner) { _owner = owner; }

    // The first time only: makes the helper over the animation.
    void Initialize();
    void UpdateSkin();
    // The names of the skeleton data's skins and clips.
    [[nodiscard]] std::vector<std::string> Skins() const;
    [[nodiscard]] std::vector<std::string> Animations() const;

    // The move clip of the facing on track 0, looping, after clearing the shoot track. Throws
    // std::out_of_range for a facing outside the four values (as do the plays below).
    virtual void UpdateDisplay();
    // When the tank begins (isDie: the look of a death effect). Does nothing here.
    virtual void OnBegin(bool isDie);
    // Forgets the previous use: clears every track (no pending completion runs), then draws
    // the facing again. Called when the tank ends.
    virtual void ResetState();

    void PlayDieAnimation();
    // onComplete (may be empty) runs at the clip's end, then the move clip returns.
    void PlayAttackAnimation(std::function<void()> onComplete);
    void PLaySpawnAnimation(std::function<void()> onComplete);
    // The shoot clip once on track 1 over the move clip; track 1 is cleared at its end.
    void PlayShootAnimation();

    [[nodiscard]] SkeletalHelper* Helper() const { return _helper.get(); }
    [[nodiscard]] engine::SkeletonAnimation* Animation() const { return _animation; }

protected:
    void Awake() override;

    engine::SkeletonAnimation* _animation = nullptr;
    std::string _skin;
    Clips _clips;
    bool _initialized = false;
    std::unique_ptr<SkeletalHelper> _helper;
    Orvane::MoveDirection _direction = Orvane::MoveDirection::Left;
    Monster* _owner = nullptr;
};

}  // namespace App
