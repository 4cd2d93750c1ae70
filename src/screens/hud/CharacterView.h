#pragma once

#include "gameplay/contracts/CharacterSkin.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvane {
class SkeletonGraphic;
}

namespace App {

// The hero's skeletal preview on the match result dialogs: the hero's skin, posing "Win" or
// "Lose" in a loop.
class CharacterView final : public engine::Component {
public:
    // Set by the template's builder; refreshes at once.
    void SetSkeleton(Orvane::SkeletonGraphic& skeleton);

    [[nodiscard]] CharacterSkin Skin() const noexcept { return _skin; }
    void SetSkin(CharacterSkin skin);
    [[nodiscard]] bool IsWin() const noexcept { return _isWin; }
    void SetIsWin(bool isWin);

protected:
    void Awake() override;

private:
    void RefreshSkin();
    void RefreshResult();

    engine::Ref<Orvane::SkeletonGraphic> _skeleton;
    CharacterSkin _skin = CharacterSkin::Zoro;
    bool _isWin = false;
};

}  // namespace App
