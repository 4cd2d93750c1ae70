#pragma once

#include <filesystem>

namespace App {

// Loads the HUD art of the asset folder and registers the templates of the level's dialogs
// (completed, failed, revive, pause, not enough) with the dialog templates. Call before the
// dialog service is built from its list.
void RegisterLevelDialogTemplates(const std::filesystem::path& assetFolder);

}  // namespace App
