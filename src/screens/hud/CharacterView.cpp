/*
 * Applies a stored skin and match result to a skeletal preview. The setters keep their value even
 * when no skeleton is there yet, and SetSkeleton and Awake apply both again, so the calls may come
 * in any order.
 */
#include "screens/hud/CharacterView.h"

#include <map>
#include <string>

#include "platform/core/Console.h"
#include "presentation/skeletal/SkeletonGraphic.h"

namespace App {

void CharacterView::SetSkeleton(Orvane::SkeletonGraphic& skeleton) {
    _skeleton = skeleton;
    RefreshSkin();
    RefreshResult();
}

void CharacterView::SetSkin(CharacterSkin skin) {
    _skin = skin;
    RefreshSkin();
}

void CharacterView::SetIsWin(bool isWin) {
    _isWin = isWin;
    RefreshResult();
}

void CharacterView::Awake() {
    RefreshSkin();
    RefreshResult();
}

void CharacterView::RefreshSkin() {
    engine::Skeleton* skeleton = _skeleton ? _skeleton->GetSkeleton() : nullptr;
    if (skeleton == nullptr) return;
    // The strings must match skin names in the skeleton data exactly. A new CharacterSkin value
    // needs an entry here, or it ends in the error branch below.
    const std::map<CharacterSkin, std::string> names = {
        {CharacterSkin::Artemis, "Skin Red"},  {CharacterSkin::Barnaby, "Skin Blue Pink"},
        {CharacterSkin::Helmer, "Skin Ninja"}, {CharacterSkin::Louisa, "Skin Pink"},
        {CharacterSkin::Oriana, "Skin Cat"},   {CharacterSkin::Serena, "Skin Green"},
        {CharacterSkin::Zoro, "Skin White"},
    };
    const auto found = names.find(_skin);
    if (found == names.end()) {
        // A value read from damaged data: keep the skin shown rather than fail the dialog.
        engine::Console::Error("CharacterView: no skeleton skin for the hero skin " +
                               std::to_string(static_cast<int>(_skin)));
        return;
    }
    skeleton->SetSkin(found->second);
}

void CharacterView::RefreshResult() {
    engine::AnimationState* state = _skeleton ? _skeleton->GetAnimationState() : nullptr;
    if (state == nullptr) return;
    // Track 0 holds the one pose, so a new result replaces the previous animation; true makes it
    // loop.
    state->SetAnimation(0, _isWin ? "Win" : "Lose", true);
}

}  // namespace App
