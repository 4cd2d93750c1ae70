/*
 * Gathers the template registrations of the level's dialogs in one call, leaving each dialog class
 * to register its own.
 */
#include "screens/dialogs/level/LevelDialogTemplates.h"

#include "screens/dialogs/level/LevelCompletedDialog.h"
#include "screens/dialogs/level/LevelFailedDialog.h"
#include "screens/dialogs/level/NotEnoughDialog.h"
#include "screens/dialogs/level/PauseDialog.h"
#include "screens/dialogs/level/ReviveDialog.h"
#include "screens/hud/HudArt.h"

namespace App {

void RegisterLevelDialogTemplates(const std::filesystem::path& assetFolder) {
    // An empty path skips only the art; the dialogs below are registered either way.
    if (!assetFolder.empty()) HudArt::Load(assetFolder);
    LevelCompletedDialog::RegisterTemplate();
    LevelFailedDialog::RegisterTemplate();
    ReviveDialog::RegisterTemplate();
    PauseDialog::RegisterTemplate();
    NotEnoughDialog::RegisterTemplate();
}

}  // namespace App
