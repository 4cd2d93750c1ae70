#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/services/InjectTable.h"
#include "platform/scene/Ref.h"
#include "screens/pvp/PvpResultDialog.h"

namespace engine {
class RectTransform;
class UIText;
}  // namespace engine

namespace Orvane {
class IAdsManager;
class IAnalyticsManager;
class IAudioManager;
class IDialogManager;
class ILogManager;
class IStoreManager;
}  // namespace Orvane

namespace App {

class CharacterView;

class PlayerRankItem;

enum class LevelPvpCompletedDialogResult : std::int32_t { Ads = 0, NoThanks = 1 };

// The win dialog of a match: the ranking of four players (the player first, as "YOU") and the
// reward of upgrade pieces and gems, paid once or, after a completed rewarded ad, twice over.
class LevelPvpCompletedDialog final : public PvpResultDialog<LevelPvpCompletedDialogResult> {
public:
    static constexpr const char* TemplatePath = "Prefabs/Dialogs/LevelPvpCompletedDialog";
    // Cups by place, first place first.
    static constexpr std::int32_t Cups[] = {5, 3, 2, 1};

    static void DeclareInjections(Orvane::InjectTable<LevelPvpCompletedDialog>& table);

    struct Parts {
        engine::RectTransform* dialogLayer = nullptr;
        CharacterView* characterView = nullptr;
        engine::UIText* upgradeText = nullptr;
        engine::UIText* gemText = nullptr;
        engine::UIText* x2UpgradeText = nullptr;
        engine::UIText* x2GemText = nullptr;
        std::vector<engine::Ref<PlayerRankItem>> rankItems;
    };
    // Set by the template's builder.
    void SetParts(Parts parts);

    // Names the rows after the player's, in order; names beyond the rows are left out.
    void SetPlayerNames(const std::vector<std::string>& names);
    // Adds multiplier times each reward to the store.
    void EarnReward(std::int32_t multiplier);

    [[nodiscard]] std::int32_t RewardUpgrade() const noexcept { return _rewardUpgrade; }
    [[nodiscard]] std::int32_t RewardGem() const noexcept { return _rewardGem; }

    // Bound to the template's buttons "no_thanks" and "ads".
    void OnNoThanksButtonPressed();
    void OnAdsButtonPressed();

    // The preview's skeleton comes from the asset folder; without one it draws nothing.
    static void RegisterTemplate(const std::filesystem::path& assetFolder = {});

protected:
    void Awake() override;

private:
    engine::Task<> WatchAd();

    engine::Ref<engine::RectTransform> _dialogLayer;
    engine::Ref<engine::UIText> _upgradeText;
    engine::Ref<engine::UIText> _gemText;
    engine::Ref<engine::UIText> _x2UpgradeText;
    engine::Ref<engine::UIText> _x2GemText;
    std::vector<engine::Ref<PlayerRankItem>> _rankItems;
    std::shared_ptr<Orvane::IAdsManager> _adsManager;
    std::shared_ptr<Orvane::IAnalyticsManager> _analyticsManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::IDialogManager> _dialogManager;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    std::shared_ptr<Orvane::IStoreManager> _storeManager;
    std::int32_t _rewardUpgrade = 0;
    std::int32_t _rewardGem = 0;
};

}  // namespace App
