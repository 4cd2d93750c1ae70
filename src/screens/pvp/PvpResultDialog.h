#pragma once

#include "gameplay/contracts/CharacterSkin.h"
#include "platform/scene/Ref.h"
#include "presentation/dialogs/Dialog.h"

namespace App {

class CharacterView;

// What both match result dialogs share: the hero preview, whose skin and pose the caller sets.
// Defined for LevelPvpCompletedDialogResult and LevelPvpFailedDialogResult.
template <class TResult>
class PvpResultDialog : public Orvane::Dialog<TResult> {
public:
    // The hero preview's skin and pose (the defaults when the template has no preview).
    [[nodiscard]] CharacterSkin Skin() const;
    void SetSkin(CharacterSkin skin);
    [[nodiscard]] bool IsWin() const;
    void SetIsWin(bool isWin);

protected:
    // Set by the dialog's SetParts; may be none.
    void SetCharacterView(CharacterView* view) { _characterView = view; }

private:
    engine::Ref<CharacterView> _characterView;
};

}  // namespace App
