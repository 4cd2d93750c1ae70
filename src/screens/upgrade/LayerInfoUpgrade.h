#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class UIText;
}

namespace App {

class DefaultConfigManager;
class UpgradeInfoItem;

// The hero's attack (row 0) and health (row 1) at a level, with "Level {0}" (the level + 1).
class LayerInfoUpgrade final : public engine::Component {
public:
    // Set by the template: the stat rows, attack first, and the level label.
    void SetParts(std::vector<engine::Ref<UpgradeInfoItem>> infoItems, engine::UIText* levelText);
    // The tuning asset with the base stock and the gain tables.
    void SetConfigManager(std::shared_ptr<const DefaultConfigManager> configManager) {
        _configManager = std::move(configManager);
    }

    [[nodiscard]] std::int32_t Level() const noexcept { return _level; }
    void SetLevel(std::int32_t level);
    [[nodiscard]] bool IsNextLevel() const noexcept { return _isNextLevel; }
    // The rows take it at the next fill.
    void SetIsNextLevel(bool isNextLevel) { _isNextLevel = isNextLevel; }

protected:
    void Awake() override { Fill(); }

private:
    void Fill();

    std::vector<engine::Ref<UpgradeInfoItem>> _infoItems;
    engine::Ref<engine::UIText> _levelText;
    std::int32_t _level = 0;
    bool _isNextLevel = false;
    std::shared_ptr<const DefaultConfigManager> _configManager;
};

}  // namespace App
