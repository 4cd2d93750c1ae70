/*
 * Registers the templates of the common dialogs by calling the static RegisterTemplate of each
 * dialog class in turn; a dialog added to this group needs its own call here.
 */
#include "screens/dialogs/common/CommonDialogs.h"

#include "screens/dialogs/common/GameOverDialog.h"
#include "screens/dialogs/common/InfoNotEnoughPieceDialog.h"
#include "screens/dialogs/common/NoInternetDialog.h"
#include "screens/dialogs/common/RateDialog.h"
#include "screens/dialogs/common/SettingsDialog.h"

namespace App {

void CommonDialogs::RegisterTemplates() {
    SettingsDialog::RegisterTemplate();
    GameOverDialog::RegisterTemplate();
    InfoNotEnoughPieceDialog::RegisterTemplate();
    NoInternetDialog::RegisterTemplate();
    RateDialog::RegisterTemplate();
}

}  // namespace App
