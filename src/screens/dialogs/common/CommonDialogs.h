#pragma once

namespace App {

// The templates of the settings dialog and the small dialogs, registered under their paths for
// the dialog service (assets/config/dialog_manager.json lists the paths). Safe to call again.
struct CommonDialogs {
    static void RegisterTemplates();
};

}  // namespace App
