/*
 * Runs the dialog at the end of a level, where gold can be collected once or multiplied after a
 * rewarded ad. A tween sweeps a marker over a meter, and Update turns the marker's position into
 * the multiplier on the ad button. An ad press stops the sweep, waits for the ad, then pays by the
 * marker's resting place or starts the sweep again. The builder must pass its parts through
 * SetTemplate before Awake, which reads them to set up the sweep and the labels.
 */
#include "screens/dialogs/level/LevelCompletedDialog.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "economy/IStoreManager.h"
#include "economy/StoreManagerExtensions.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Console.h"
#include "platform/core/Format.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuilder.h"
#include "presentation/audio/Audio.h"
#include "presentation/audio/AudioManagerExtensions.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/dialogs/DialogTemplates.h"
#include "presentation/dialogs/IDialogManager.h"
#include "screens/dialogs/common/DialogLayout.h"
#include "screens/dialogs/common/GameDialogSteps.h"
#include "screens/dialogs/level/GameDialogSupport.h"
#include "screens/hud/HudArt.h"

namespace App {

void LevelCompletedDialog::DeclareInjections(Orvane::InjectTable<LevelCompletedDialog>& table) {
    table.Field(&LevelCompletedDialog::_adsManager, "")
        .Field(&LevelCompletedDialog::_analyticsManager, "")
        .Field(&LevelCompletedDialog::_audioManager, "")
        .Field(&LevelCompletedDialog::_dialogManager, "")
        .Field(&LevelCompletedDialog::_logManager, "")
        .Field(&LevelCompletedDialog::_storeManager, "");
}

// The raw pointers serve only for the handover. The members are Refs, and the other methods check
// Get() for null before they use a part.
void LevelCompletedDialog::SetTemplate(const Template& parts) {
    _dialogLayer = parts.dialogLayer;
    _levelText = parts.levelText;
    _goldText = parts.goldText;
    _multiplierText = parts.multiplierText;
    _triangle = parts.triangle;
    _posRewards.assign(parts.posRewards.begin(), parts.posRewards.end());
    _posStart = parts.posStart;
    _posEnd = parts.posEnd;
}

void LevelCompletedDialog::Awake() {
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    GameDialogSteps::SetUp(*this, _dialogLayer.Get(), _analyticsManager, "level_completed_dialog");
    Orvane::AudioManagerExtensions::PlaySound(_audioManager, Audio::LevelComplete, 1.0f);
    // Must come before StartSweep, which moves the marker to _sweepStartX; otherwise the sweep
    // would begin at 0.
    if (engine::Transform* triangle = _triangle.Get()) _sweepStartX = triangle->LocalPosition().x;
    StartSweep();
    // Without a store manager the base reward stays 0, and the label shows 0.
    if (_storeManager)
        _goldAmount = Orvane::StoreManagerExtensions::GetGain(*_storeManager, "levelcompleted_reward", "gold");
    if (engine::UIText* label = _goldText.Get()) label->SetText(engine::Format("{0}", _goldAmount));
    SetMultiplier(1);
}

void LevelCompletedDialog::StartSweep() {
    // The old sequence is ended first, so that two sequences never move the marker at once after a
    // restart.
    _sequence.Kill();
    engine::Transform* triangle = _triangle.Get();
    engine::Transform* start = _posStart.Get();
    engine::Transform* end = _posEnd.Get();
    if (triangle == nullptr || start == nullptr || end == nullptr) return;
    // Only x is reset; the marker keeps its y and z.
    engine::Vector3 position = triangle->LocalPosition();
    position.x = _sweepStartX;
    triangle->SetLocalPosition(position);
    _sequence = engine::Tweens::MakeSequence();
    // One round takes two seconds: one to posEnd and one back to posStart, eased out on both legs.
    // The loop count of -1 repeats it without end.
    _sequence.Append(engine::Tweens::LocalMoveX(*triangle, end->LocalPosition().x, 1.0f).SetEase(engine::Ease::OutSine))
        .Append(engine::Tweens::LocalMoveX(*triangle, start->LocalPosition().x, 1.0f).SetEase(engine::Ease::OutSine))
        .SetLoops(-1)
        .SetLink(GetGameObject());
}

void LevelCompletedDialog::SetLevel(int level) {
    _level = level;
    if (engine::UIText* label = _levelText.Get()) label->SetText(engine::Format("Level {0}", level + 1));
}

void LevelCompletedDialog::SetMultiplier(int multiplier) {
    _multiplier = multiplier;
    if (engine::UIText* label = _multiplierText.Get()) label->SetText(engine::Format("Collect {0}X", multiplier));
}

// The meter is symmetric, so the distance from its centre is enough. Thresholds are tested from
// the inside out and the first one above x wins: at -100 x becomes 100, which is not below 55 but
// is below 120, so the answer is 3. A marker exactly on 55 also gets 3, because the comparison is
// strict.
int LevelCompletedDialog::GetMultiplier() const {
    const engine::Transform* triangle = _triangle.Get();
    if (triangle == nullptr) return 1;
    const float x = std::fabs(triangle->LocalPosition().x);
    // Taking the shorter length keeps the index inside both lists, even if a template has fewer or
    // more thresholds than there are multipliers.
    const std::size_t zones = std::min(_posRewards.size(), Multipliers.size());
    for (std::size_t i = 0; i < zones; ++i) {
        const engine::Transform* threshold = _posRewards[i].Get();
        if (threshold != nullptr && x < threshold->LocalPosition().x) return Multipliers[i];
    }
    return 1;
}

void LevelCompletedDialog::EarnReward(int multiplier) {
    if (_storeManager) _storeManager->AddBalance("gold", multiplier * _goldAmount);
}

void LevelCompletedDialog::Update() {
    // The label follows the marker each frame until OnRejectButtonPressed sets _isPaused.
    if (!_isPaused) SetMultiplier(GetMultiplier());
}

// Closes without calling EarnReward, so no gold is paid.
void LevelCompletedDialog::OnNextButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "next");
    engine::Forget(Hide(Orvane::DialogResult::Close), "LevelCompletedDialog: next");
}

void LevelCompletedDialog::OnRejectButtonPressed() {
    if (!IsActive()) return;
    // Set first so that Update no longer overwrites the multiplier of 1 shown below while the
    // dialog hides.
    _isPaused = true;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "reject");
    EarnReward(1);
    SetMultiplier(1);
    engine::Forget(Hide(Orvane::DialogResult::Continue), "LevelCompletedDialog: reward");
}

void LevelCompletedDialog::OnAdsButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "ads");
    engine::Forget(AdRoutine(), "LevelCompletedDialog: multiplied reward");
}

engine::Task<> LevelCompletedDialog::AdRoutine() {
    // The dialog can be destroyed while the ad or its notice is open. This Ref is tested after the
    // wait, before any member is touched again.
    const engine::Ref<LevelCompletedDialog> self(*this);
    // The marker stops where it is, so the multiplier shown stays the one paid.
    _sequence.Kill();
    bool watched = false;
    try {
        watched = co_await WatchRewardedAd(_adsManager, _dialogManager, NoticeWait::Closed);
    } catch (const std::exception& e) {
        // A failed ad request is logged and then handled like an ad not watched, since watched is
        // still false.
        engine::Console::Error(std::string("LevelCompletedDialog: the rewarded ad failed: ") + e.what());
    }
    if (!self) co_return;
    if (!watched) {
        // However the notice ended, the marker sweeps again from its start.
        StartSweep();
        co_return;
    }
    if (_storeManager) Orvane::StoreManagerExtensions::Purchase(*_storeManager, "ad_complete_bonus");
    // The sequence was killed before the ad, so the position read here is the one the player
    // stopped at. With a base reward of 50 and the marker at 30, this pays 4 * 50 = 200.
    EarnReward(GetMultiplier());
    co_await Hide(Orvane::DialogResult::Ads);
}

void LevelCompletedDialog::OnDestroy() {
    _sequence.Kill();
    Dialog::OnDestroy();
}

void LevelCompletedDialog::RegisterTemplate() {
    namespace L = DialogLayout;
    using engine::RectDef;
    Orvane::DialogTemplates::Register<LevelCompletedDialog>(std::string(TemplatePath), [](engine::GameObject& root) {
        L::Root(root);
        engine::GameObject& layer = L::Window(root, {700.0f, 560.0f}, "LEVEL COMPLETE");
        engine::Transform& t = layer.GetTransform();
        Template parts;
        parts.dialogLayer = layer.GetComponent<engine::RectTransform>();
        for (int i = 0; i < 3; ++i) {
            // The three stars stand at x -96, 0 and 96. The middle one is 18 higher, at y 148
            // against 130.
            const float x = (i - 1) * 96.0f;
            const float y = i == 1 ? 178.0f : 160.0f;
            HudArt::Icon("Star" + std::to_string(i), t, RectDef::At({x, y - 30.0f}, {80.0f, 80.0f}), "star",
                         L::GoldColor)
                .SetRaycastTarget(false);
        }
        parts.levelText = &L::Text("LevelText", t, RectDef::At({0.0f, 52.0f}, {500.0f, 50.0f}), "Level 1", 36.0f);
        HudArt::Icon("Coin", t, RectDef::At({-60.0f, -8.0f}, {64.0f, 64.0f}), "coin", L::GoldColor)
            .SetRaycastTarget(false);
        parts.goldText =
            &L::Text("GoldText", t, RectDef::At({40.0f, -8.0f}, {160.0f, 64.0f}), "0", 48.0f, L::GoldColor);

        // The multiplier meter: zones x2, x3, x4, x3, x2 (and x1 at both ends) under a sweeping marker.
        engine::GameObject& meter = engine::UIBuilder::Object("Meter", t, RectDef::At({0.0f, -86.0f}, {520.0f, 44.0f}));
        engine::Transform& m = meter.GetTransform();
        struct Zone {
            // Half the panel's width, which is also the zone's outer edge measured from the centre
            // of the meter.
            float half;
            engine::Color color;
            const char* label;
        };
        // Ordered from widest to narrowest, so that each later panel covers the middle of the one
        // before and only its outer bands stay visible. The edges 185, 120 and 55 must match the
        // thresholds given to posRewards below, or the colours would promise another multiplier
        // than the one paid.
        const Zone zones[] = {{260.0f, engine::Color::FromBytes(90, 96, 110), "x1"},
                              {185.0f, engine::Color::FromBytes(70, 150, 210), "x2"},
                              {120.0f, engine::Color::FromBytes(120, 190, 80), "x3"},
                              {55.0f, engine::Color::FromBytes(240, 180, 60), "x4"}};
        for (const Zone& zone : zones)
            engine::UIBuilder::Panel(std::string("Zone") + zone.label, m,
                                     RectDef::At({0.0f, 0.0f}, {zone.half * 2.0f, 44.0f}), zone.color)
                .SetRaycastTarget(false);
        // Each label sits about midway in its visible band: x3 lies between 55 and 120, whose
        // middle is 87.5, hence 88.
        const float labelsAt[] = {0.0f, 88.0f, 152.0f, 222.0f};
        const char* labels[] = {"x4", "x3", "x2", "x1"};
        for (int i = 0; i < 4; ++i)
            for (float side : {-1.0f, 1.0f}) {
                // The x4 label is at the centre, where both sides would place it on the same spot,
                // so it is made once.
                if (i == 0 && side > 0.0f) continue;
                L::Text(std::string("Mark") + labels[i], m, RectDef::At({side * labelsAt[i], 0.0f}, {60.0f, 40.0f}),
                        labels[i], 26.0f, engine::Color::FromBytes(30, 30, 36));
            }
        // Makes a marker point under the meter. The triangle has the same parent, so their local x
        // values can be compared directly.
        auto point = [&m](const char* name, float x) {
            engine::GameObject& object = engine::UIBuilder::Object(name, m, RectDef::At({0.0f, 0.0f}, {1.0f, 1.0f}));
            object.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
            return &object.GetTransform();
        };
        // The order must match Multipliers, 4, 3, 2, and rise outwards. With 185 first, a marker
        // at 30 would already match it and get the wrong multiplier.
        parts.posRewards = {point("PosReward4", 55.0f), point("PosReward3", 120.0f), point("PosReward2", 185.0f)};
        parts.posStart = point("PosStart", -250.0f);
        parts.posEnd = point("PosEnd", 250.0f);
        engine::Image& triangle = HudArt::Icon("Triangle", m, RectDef::At({0.0f, 40.0f}, {40.0f, 40.0f}), "marker",
                                               engine::Color::FromBytes(250, 250, 250));
        triangle.SetRaycastTarget(false);
        // Awake records this x as the start of the sweep, and it equals PosStart, so a restart
        // begins where each round ends. Both ends lie beyond 185, where the multiplier is 1.
        triangle.GetTransform().SetLocalPosition({-250.0f, 0.0f, 0.0f});
        parts.triangle = &triangle.GetTransform();

        engine::Button& ads = L::Button("CompletedAdsButton", t, RectDef::At({-150.0f, -180.0f}, {280.0f, 90.0f}),
                                        "button_green", "Collect 1X", 32.0f, "ad");
        // The ad button's own caption serves as the multiplier label, so SetMultiplier rewrites
        // the text on the button.
        parts.multiplierText = ads.GetGameObject().GetComponentInChildren<engine::UIText>(true);
        engine::Button& reject = L::Button("RejectButton", t, RectDef::At({150.0f, -180.0f}, {260.0f, 90.0f}),
                                           "button_gold", "COLLECT", 32.0f, "coin");
        // Inside the window's bottom edge, under the two collect buttons.
        engine::Button& next = L::Button(
            "NextButton", t, RectDef{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 14.0f}, {210.0f, 40.0f}},
            "button_blue", "NO THANKS", 24.0f);
        auto& dialog = root.AddComponent<LevelCompletedDialog>();
        dialog.SetTemplate(parts);
        L::Bind(ads, dialog, &LevelCompletedDialog::OnAdsButtonPressed);
        L::Bind(reject, dialog, &LevelCompletedDialog::OnRejectButtonPressed);
        L::Bind(next, dialog, &LevelCompletedDialog::OnNextButtonPressed);
    });
}

}  // namespace App
