#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/observers/ObserverHandle.h"
#include "gameplay/contracts/BoosterType.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Image;
class UIText;
}  // namespace engine

namespace Orvane {
class IUpgradeItem;
}

namespace App {

class DefaultConfigManager;

// An upgrade row: the upgrade's icon, name in its colour, a level bar and a "+{0}" pop-up with
// what the current level adds, shown for 3 s of real time after each refresh (above level 0).
class UpgradeItemHelper final : public engine::Component {
public:
    // Template data: how a row of one kind looks.
    struct InfoUpgradeItem {
        BoosterType type = BoosterType::Heart;
        engine::Sprite icon;
        std::string name;
        engine::Sprite sliderBar;
        engine::Color color = engine::Color::White();
    };
    struct Parts {
        engine::Image* icon = nullptr;
        engine::UIText* nameItemText = nullptr;
        engine::Image* sliderBar = nullptr;
        engine::UIText* valueUpgradeText = nullptr;
    };
    static constexpr int ValueVisibleMilliseconds = 3000;

    // Set by the template.
    void SetParts(const Parts& parts);
    void SetInfoUpgradeItems(std::vector<InfoUpgradeItem> items) { _infoUpgradeItems = std::move(items); }
    // The tuning asset with the gain tables; it must outlive the row.
    void SetConfigManager(std::shared_ptr<const DefaultConfigManager> configManager) {
        _configManager = std::move(configManager);
    }

    // Follows item: every level change refreshes the row. A null item changes nothing.
    void UpdateItem(std::shared_ptr<Orvane::IUpgradeItem> item);
    // One refresh from item: its levels and the gain of its current level.
    void UpdateDisplay(const Orvane::IUpgradeItem* item);

    [[nodiscard]] std::int32_t MaxLevel() const noexcept { return _maxLevel; }
    void SetMaxLevel(std::int32_t maxLevel) noexcept { _maxLevel = maxLevel; }
    [[nodiscard]] float ValueUpgrade() const noexcept { return _valueUpgrade; }
    void SetValueUpgrade(float value);
    [[nodiscard]] std::int32_t CurLevel() const noexcept { return _curLevel; }
    // Clamped to 0 .. MaxLevel.
    void SetCurLevel(std::int32_t level);
    [[nodiscard]] BoosterType Type() const noexcept { return _type; }
    // Shows the first template entry of that kind; throws std::out_of_range when there is none.
    void SetType(BoosterType type);

protected:
    void OnDestroy() override { _handle.Dispose(); }

private:
    void RefreshBar();
    void RefreshValue();

    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::UIText> _nameItemText;
    engine::Ref<engine::Image> _sliderBar;
    engine::Ref<engine::UIText> _valueUpgradeText;
    std::vector<InfoUpgradeItem> _infoUpgradeItems;
    std::shared_ptr<const DefaultConfigManager> _configManager;
    std::int32_t _curLevel = 0;
    float _valueUpgrade = 0.0f;
    BoosterType _type = BoosterType::Fire;
    Orvane::ObserverHandle _handle;
    std::int32_t _maxLevel = 0;
    // Counts refreshes, so that only the hide timer of the newest one acts.
    std::uint64_t _refreshes = 0;
};

}  // namespace App
