// The templates of the two match result dialogs.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/SkeletonData.h"
#include "platform/core/Console.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIText.h"
#include "presentation/dialogs/DialogTemplates.h"
#include "presentation/skeletal/SkeletonGraphic.h"
#include "screens/dialogs/common/DialogLayout.h"
#include "screens/hud/CharacterView.h"
#include "screens/pvp/LevelPvpCompletedDialog.h"
#include "screens/pvp/LevelPvpFailedDialog.h"
#include "screens/pvp/PlayerRankItem.h"

namespace App {
namespace {

using engine::Color;
using engine::RectDef;
using engine::UIBuilder;

// The dimmed backdrop and the window that the zoom transition scales: the match results keep a
// larger, centred window whose band runs along its whole top edge, inside it.
engine::RectTransform& Frame(engine::GameObject& root, const char* title, Color header) {
    DialogLayout::Root(root);
    DialogLayout::WindowDef def;
    def.size = {720.0f, 560.0f};
    def.position = {0.0f, 0.0f};
    def.panelColor = Color::FromBytes(46, 52, 64);
    // Both anchors lie on the top edge, from x 0 to 1, and the pivot at y 1 hangs the band
    // downwards by its height of 72. The width of 0 is added to the stretched width, so the band
    // is as wide as the window, 720.
    def.band = RectDef{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 72.0f}};
    def.bandColor = header;
    def.titleSize = 38.0f;
    def.titleColor = Color::FromBytes(40, 30, 16);
    // Callers place their widgets under this rect and also pass it on as dialogLayer, so the zoom
    // carries the window's content along and leaves the backdrop still.
    return *DialogLayout::StyledWindow(root, def, title).GetComponent<engine::RectTransform>();
}

// The hero's skeleton over its atlas; a missing or broken file leaves the preview empty.
CharacterView& Preview(engine::Transform& parent, const RectDef& rect, const std::filesystem::path& assetFolder) {
    engine::GameObject& object = UIBuilder::Object("CharacterView", parent, rect);
    auto& skeleton = object.AddComponent<Orvane::SkeletonGraphic>();
    // An empty folder, the default of RegisterTemplate, means that no preview is wanted; it is not
    // reported as an error.
    if (!assetFolder.empty()) {
        try {
            skeleton.SetSkeletonData(engine::SkeletonData::LoadShared(assetFolder / "skeletons" / "hero_tank.json"));
        } catch (const engine::SkeletonDataError& e) {
            // Reported but not rethrown, so the rest of the dialog is still built. Exceptions of
            // other types do leave this function.
            engine::Console::Error(std::string("Hero preview without its skeleton: ") + e.what());
        }
    }
    // Added even when no skeleton was loaded, so the dialog still has a view to pass its skin and
    // pose to.
    auto& view = object.AddComponent<CharacterView>();
    view.SetSkeleton(skeleton);
    return view;
}

}  // namespace

// Builds the widgets first, then the dialog component that receives them, and last the button
// connections, which need the dialog as their target. The reward and row texts start empty because
// Awake fills them.
void LevelPvpCompletedDialog::RegisterTemplate(const std::filesystem::path& assetFolder) {
    // The folder is captured by copy: the builder can run after this call has returned, when the
    // referenced path, perhaps the default temporary, is gone.
    Orvane::DialogTemplates::Register<LevelPvpCompletedDialog>(TemplatePath, [assetFolder](engine::GameObject& root) {
        engine::RectTransform& layer = Frame(root, "VICTORY", Color::FromBytes(214, 160, 60));
        Parts parts;
        parts.dialogLayer = &layer;
        // Four rows match the four entries of Cups. Awake stops at the shorter list, so a fifth
        // row would get no rank or cups until Cups grows too.
        for (int i = 0; i < 4; ++i) {
            // Rows are 58 apart and 52 high, which leaves gaps of 6: their y positions are 150,
            // 92, 34 and -24, first place on top.
            engine::GameObject& row =
                UIBuilder::Object("Rank" + std::to_string(i), layer.GetTransform(),
                                  RectDef::At({0.0f, 150.0f - 58.0f * static_cast<float>(i)}, {560.0f, 52.0f}));
            UIBuilder::Panel("Back", row.GetTransform(), RectDef::Fill(), Color::FromBytes(60, 68, 84));
            // The columns share the row's width, x -280 to 280, without overlap: rank takes -270
            // to -210, name -180 to 140 and cups 170 to 270.
            auto& rank =
                UIBuilder::Label("Rank", row.GetTransform(), RectDef::At({-240.0f, 0.0f}, {60.0f, 48.0f}), "", 30.0f);
            auto& name =
                UIBuilder::Label("Name", row.GetTransform(), RectDef::At({-20.0f, 0.0f}, {320.0f, 48.0f}), "", 30.0f);
            auto& cup = UIBuilder::Label("Cup", row.GetTransform(), RectDef::At({220.0f, 0.0f}, {100.0f, 48.0f}), "",
                                         30.0f, Color::FromBytes(250, 210, 90));
            auto& item = row.AddComponent<PlayerRankItem>();
            item.SetParts(&rank, &name, &cup);
            // The order of insertion is the ranking: the index decides place and cups, and index 0
            // becomes the "YOU" row.
            parts.rankItems.emplace_back(item);
        }
        // The single amounts stand at x -160 over the "No, thanks" button and the doubled ones at
        // x 160 over the ad button, so each pair is above the button that pays it.
        parts.upgradeText = &UIBuilder::Label("Upgrade", layer.GetTransform(),
                                              RectDef::At({-160.0f, -110.0f}, {200.0f, 44.0f}), "", 30.0f);
        parts.gemText =
            &UIBuilder::Label("Gem", layer.GetTransform(), RectDef::At({-160.0f, -160.0f}, {200.0f, 44.0f}), "", 30.0f);
        parts.x2UpgradeText = &UIBuilder::Label("X2Upgrade", layer.GetTransform(),
                                                RectDef::At({160.0f, -110.0f}, {200.0f, 44.0f}), "", 30.0f);
        parts.x2GemText = &UIBuilder::Label("X2Gem", layer.GetTransform(),
                                            RectDef::At({160.0f, -160.0f}, {200.0f, 44.0f}), "", 30.0f);
        // At 100 wide, the preview spans x -50 to 50 and fits between the reward columns, whose
        // inner edges are at -60 and 60.
        parts.characterView =
            &Preview(layer.GetTransform(), RectDef::At({0.0f, -135.0f}, {100.0f, 100.0f}), assetFolder);
        auto& noThanks = UIBuilder::TextButton("NoThanksButton", layer.GetTransform(),
                                               RectDef::At({-160.0f, -230.0f}, {240.0f, 64.0f}),
                                               Color::FromBytes(120, 120, 130), "No, thanks", 28.0f);
        auto& ads =
            UIBuilder::TextButton("AdsButton", layer.GetTransform(), RectDef::At({160.0f, -230.0f}, {240.0f, 64.0f}),
                                  Color::FromBytes(76, 160, 80), "Watch ad x2", 28.0f);
        auto& dialog = root.AddComponent<LevelPvpCompletedDialog>();
        // Must happen before Awake, which silently skips parts that are still null. The parts are
        // moved because they own the row list and are not used again.
        dialog.SetParts(std::move(parts));
        DialogLayout::Connect(noThanks, dialog, &LevelPvpCompletedDialog::OnNoThanksButtonPressed);
        DialogLayout::Connect(ads, dialog, &LevelPvpCompletedDialog::OnAdsButtonPressed);
    });
}

// Follows the same order as the win template: widgets, dialog component, parts, then buttons.
void LevelPvpFailedDialog::RegisterTemplate(const std::filesystem::path& assetFolder) {
    Orvane::DialogTemplates::Register<LevelPvpFailedDialog>(TemplatePath, [assetFolder](engine::GameObject& root) {
        engine::RectTransform& layer = Frame(root, "DEFEAT", Color::FromBytes(190, 80, 70));
        Parts parts;
        parts.dialogLayer = &layer;
        // The back has the same rect as the bar below, so whatever the fill leaves uncovered shows
        // the dark back; at a fill of 0.75 that is a quarter of the bar.
        UIBuilder::Panel("BarBack", layer.GetTransform(), RectDef::At({0.0f, 110.0f}, {480.0f, 40.0f}),
                         Color::FromBytes(30, 34, 44));
        parts.progress = &UIBuilder::Panel("Bar", layer.GetTransform(), RectDef::At({0.0f, 110.0f}, {480.0f, 40.0f}),
                                           Color::FromBytes(250, 210, 90));
        // The label's lower edge is at 160 - 22 = 138 and the bar's top at 110 + 20 = 130, so they
        // stay 8 apart.
        parts.cupProgressText = &UIBuilder::Label("CupProgress", layer.GetTransform(),
                                                  RectDef::At({0.0f, 160.0f}, {480.0f, 44.0f}), "", 32.0f);
        parts.rewardText =
            &UIBuilder::Label("Reward", layer.GetTransform(), RectDef::At({0.0f, 20.0f}, {480.0f, 44.0f}), "", 32.0f,
                              Color::FromBytes(250, 210, 90));
        // The preview spans x -325 to -215, between the window's edge at -360 and the ad button,
        // which starts at -160.
        parts.characterView =
            &Preview(layer.GetTransform(), RectDef::At({-270.0f, -70.0f}, {110.0f, 110.0f}), assetFolder);
        auto& ads =
            UIBuilder::TextButton("AdsButton", layer.GetTransform(), RectDef::At({0.0f, -70.0f}, {320.0f, 64.0f}),
                                  Color::FromBytes(76, 160, 80), "Free gold", 28.0f);
        // Retry covers x -260 to -20 and close 20 to 260, side by side with a gap of 40.
        auto& retry =
            UIBuilder::TextButton("RetryButton", layer.GetTransform(), RectDef::At({-140.0f, -190.0f}, {240.0f, 64.0f}),
                                  Color::FromBytes(70, 110, 170), "Retry", 28.0f);
        auto& close =
            UIBuilder::TextButton("CloseButton", layer.GetTransform(), RectDef::At({140.0f, -190.0f}, {240.0f, 64.0f}),
                                  Color::FromBytes(120, 120, 130), "Close", 28.0f);
        auto& dialog = root.AddComponent<LevelPvpFailedDialog>();
        // These parts are plain pointers with no list to hand over, so a const reference is enough
        // here.
        dialog.SetParts(parts);
        DialogLayout::Connect(ads, dialog, &LevelPvpFailedDialog::OnAdsButtonPressed);
        DialogLayout::Connect(retry, dialog, &LevelPvpFailedDialog::OnRetryButtonPressed);
        DialogLayout::Connect(close, dialog, &LevelPvpFailedDialog::OnCloseButtonPressed);
    });
}

}  // namespace App
