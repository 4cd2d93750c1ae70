/*
 * Passes a result dialog's skin and pose through to its hero preview. Without a preview the
 * getters answer CharacterSkin::Zoro and false, and a value set is dropped, not kept for later.
 */
#include "screens/pvp/PvpResultDialog.h"

#include "screens/hud/CharacterView.h"
#include "screens/pvp/LevelPvpCompletedDialog.h"
#include "screens/pvp/LevelPvpFailedDialog.h"

namespace App {

template <class TResult>
CharacterSkin PvpResultDialog<TResult>::Skin() const {
    return _characterView ? _characterView->Skin() : CharacterSkin::Zoro;
}

template <class TResult>
void PvpResultDialog<TResult>::SetSkin(CharacterSkin skin) {
    if (_characterView) _characterView->SetSkin(skin);
}

template <class TResult>
bool PvpResultDialog<TResult>::IsWin() const {
    return _characterView && _characterView->IsWin();
}

template <class TResult>
void PvpResultDialog<TResult>::SetIsWin(bool isWin) {
    if (_characterView) _characterView->SetIsWin(isWin);
}

// The member bodies are visible only in this source file, so a dialog with a further result type
// needs its own line here to link.
template class PvpResultDialog<LevelPvpCompletedDialogResult>;
template class PvpResultDialog<LevelPvpFailedDialogResult>;

}  // namespace App
