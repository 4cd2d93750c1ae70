#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/services/InjectTable.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "presentation/dialogs/Dialog.h"
#include "presentation/dialogs/DialogResult.h"

namespace Orvane {
class IAdsManager;
class IAnalyticsManager;
class IAudioManager;
class IDialogManager;
class ILogManager;
class IStoreManager;
}  // namespace Orvane

namespace App {

// The end of a completed level: the level's gold reward once ("reject", answers Continue), or
// multiplied by the zone a sweeping marker stands in when the player asks for a rewarded ad
// (answers Ads once it was watched), or nothing ("next", answers Close).
class LevelCompletedDialog final : public Orvane::Dialog<Orvane::DialogResult> {
public:
    static constexpr std::string_view TemplatePath = "App/Prefabs/Dialogs/LevelCompletedDialog";
    // The multiplier of each zone, innermost first.
    static constexpr std::array<std::int32_t, 3> Multipliers = {4, 3, 2};

    struct Template {
        engine::RectTransform* dialogLayer = nullptr;
        engine::UIText* levelText = nullptr;
        engine::UIText* goldText = nullptr;
        engine::UIText* multiplierText = nullptr;
        engine::Transform* triangle = nullptr;
        // Zone thresholds in the marker's parent space, innermost first, positive x; at most three.
        std::vector<engine::Transform*> posRewards;
        engine::Transform* posStart = nullptr;
        engine::Transform* posEnd = nullptr;
    };
    // Set by the template's builder.
    void SetTemplate(const Template& parts);

    [[nodiscard]] int Level() const noexcept { return _level; }
    // Shows "Level {n}" with the 0-based index plus 1.
    void SetLevel(int level);
    [[nodiscard]] int Multiplier() const noexcept { return _multiplier; }
    void SetMultiplier(int multiplier);

    // The multiplier of the zone the marker stands in. Beyond every threshold it is 1, so a
    // watched ad never pays less than taking the reward without one.
    [[nodiscard]] int GetMultiplier() const;
    // Credits multiplier times the base reward in gold.
    void EarnReward(int multiplier);

    void OnNextButtonPressed();
    void OnRejectButtonPressed();
    void OnAdsButtonPressed();

    static void DeclareInjections(Orvane::InjectTable<LevelCompletedDialog>& table);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The endless sweep from the marker's start, begun anew.
    void StartSweep();
    engine::Task<> AdRoutine();

    engine::Ref<engine::RectTransform> _dialogLayer;
    engine::Ref<engine::UIText> _levelText;
    engine::Ref<engine::UIText> _goldText;
    engine::Ref<engine::UIText> _multiplierText;
    engine::Ref<engine::Transform> _triangle;
    std::vector<engine::Ref<engine::Transform>> _posRewards;
    engine::Ref<engine::Transform> _posStart;
    engine::Ref<engine::Transform> _posEnd;
    std::shared_ptr<Orvane::IAdsManager> _adsManager;
    std::shared_ptr<Orvane::IAnalyticsManager> _analyticsManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::IDialogManager> _dialogManager;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    std::shared_ptr<Orvane::IStoreManager> _storeManager;
    int _level = 0;
    engine::Sequence _sequence;
    float _sweepStartX = 0.0f;  // the marker's x when the sweep was first built
    int _multiplier = 0;
    std::int32_t _goldAmount = 0;
    bool _isPaused = false;
};

}  // namespace App
