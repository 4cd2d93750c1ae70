#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "economy/progress/ILevelManager.h"
#include "economy/progress/ILevelManagerConfig.h"
#include "economy/progress/ILevelManagerData.h"

namespace Orvane {

class IDataManager;

// The progress service over its configured modes.
class LevelManager final : public ILevelManager {
public:
    // Keeps its progress in a LevelManagerData over dataManager.
    LevelManager(std::shared_ptr<IDataManager> dataManager, const ILevelManagerConfig& config);
    // Both throw std::invalid_argument when two configured modes share an id.
    LevelManager(const ILevelManagerConfig& config, std::shared_ptr<ILevelManagerData> data);

    engine::Task<> Initialize() override;
    [[nodiscard]] std::shared_ptr<ILevelMode> GetMode(std::string_view mode) override;

private:
    engine::Task<> Run();

    std::shared_ptr<ILevelManagerData> _data;
    std::vector<std::pair<std::string, std::shared_ptr<const ILevelModeConfig>>> _modes;  // configuration order
    std::optional<engine::Task<>> _initializer;
};

// A view of one mode; holds nothing of the progress.
class LevelMode final : public ILevelMode, public std::enable_shared_from_this<LevelMode> {
public:
    LevelMode(std::shared_ptr<const ILevelModeConfig> config, std::shared_ptr<ILevelManagerData> data);

    [[nodiscard]] std::string Id() const override { return _config->Mode(); }
    [[nodiscard]] bool IsUnlocked() const override;
    [[nodiscard]] std::int32_t MaxLevel() const override { return _config->MaxLevel(); }
    [[nodiscard]] std::int32_t UnlockedLevels() const override;
    void Unlock() override;
    [[nodiscard]] std::shared_ptr<ILevel> GetLevel(std::int32_t level) override;
    void UnlockLevels(std::int32_t level) override;

private:
    std::shared_ptr<const ILevelModeConfig> _config;
    std::shared_ptr<ILevelManagerData> _data;
};

// A view of one level. Its claimed flag is the stored one, or set by this object's own claim, so
// that rewards are never claimed twice, also not after a restart.
class Level final : public ILevel {
public:
    Level(std::shared_ptr<const ILevelConfig> config, std::shared_ptr<ILevelManagerData> data,
          std::shared_ptr<ILevelMode> mode, std::int32_t index);

    [[nodiscard]] std::int32_t Index() const override { return _index; }
    [[nodiscard]] std::string Mode() const override { return _mode->Id(); }
    [[nodiscard]] bool IsUnlocked() const override { return _index < _mode->UnlockedLevels(); }
    [[nodiscard]] std::int32_t Stars() const override;
    [[nodiscard]] std::int32_t Scores() const override;
    [[nodiscard]] bool IsRewarded() const override;
    [[nodiscard]] ItemBundles Rewards() const override;
    void Complete(std::int32_t stars, std::int32_t scores) override;
    void ClaimRewards() override;

private:
    std::shared_ptr<const ILevelConfig> _config;
    std::shared_ptr<ILevelManagerData> _data;
    std::shared_ptr<ILevelMode> _mode;
    std::int32_t _index;
    bool _isRewarded = false;
};

struct LevelManagerExtensions {
    [[nodiscard]] static std::shared_ptr<ILevel> GetLevel(ILevelManager& manager, std::string_view mode,
                                                          std::int32_t level);
    static void CompleteLevel(ILevelManager& manager, std::string_view mode, std::int32_t level, std::int32_t stars,
                              std::int32_t scores);
};

}  // namespace Orvane
