/*
 * Joins the configured modes and the stored progress behind views. The constructor collects the
 * mode configurations, Initialize loads the store and opens the starting levels, and GetMode and
 * GetLevel then hand out views. The views share one store, so a change made through one is seen
 * through the others. Run has to finish before progress is read or written.
 */
#include "economy/progress/LevelManager.h"

#include <stdexcept>

#include "economy/progress/LevelManagerData.h"

namespace Orvane {

LevelManager::LevelManager(std::shared_ptr<IDataManager> dataManager, const ILevelManagerConfig& config)
    : LevelManager(config, std::make_shared<LevelManagerData>(std::move(dataManager))) {}

LevelManager::LevelManager(const ILevelManagerConfig& config, std::shared_ptr<ILevelManagerData> data)
    : _data(std::move(data)) {
    if (!_data) {
        throw std::invalid_argument("LevelManager needs its progress data");
    }
    for (auto& mode : config.Modes()) {
        if (!mode) {
            continue;
        }
        std::string id = mode->Mode();
        // Ids must be unique because GetMode stops at the first match.
        for (const auto& known : _modes) {
            if (known.first == id) {
                throw std::invalid_argument("An item with the same key has already been added. Key: " + id);
            }
        }
        _modes.emplace_back(std::move(id), std::move(mode));
    }
}

engine::Task<> LevelManager::Initialize() {
    // The task is kept and not reset, so a later call gets the outcome of the first run, also a
    // failed one.
    if (!_initializer) {
        _initializer = Run();
    }
    return *_initializer;
}

engine::Task<> LevelManager::Run() {
    co_await _data->Initialize();
    for (const auto& [id, config] : _modes) {
        // Turns a count into a last index: 3 opens levels 0 to 2, while 0 passes -1, which opens
        // none. This runs at every start, but a player who already has 5 open levels keeps them,
        // as the store only grows its list.
        GetMode(id)->UnlockLevels(config->UnlockedLevels() - 1);
    }
}

std::shared_ptr<ILevelMode> LevelManager::GetMode(std::string_view mode) {
    for (const auto& [id, config] : _modes) {
        if (id == mode) {
            return std::make_shared<LevelMode>(config, _data);
        }
    }
    throw std::out_of_range("The given key '" + std::string(mode) + "' was not present in the dictionary.");
}

LevelMode::LevelMode(std::shared_ptr<const ILevelModeConfig> config, std::shared_ptr<ILevelManagerData> data)
    : _config(std::move(config)), _data(std::move(data)) {}

bool LevelMode::IsUnlocked() const { return _data->IsModeUnlocked(Id()); }

std::int32_t LevelMode::UnlockedLevels() const { return _data->GetUnlockedLevels(Id()); }

void LevelMode::Unlock() {
    if (!IsUnlocked()) {
        _data->UnlockMode(Id());
    }
}

std::shared_ptr<ILevel> LevelMode::GetLevel(std::int32_t level) {
    if (level < 0 || level > MaxLevel()) {
        throw std::out_of_range("Index was outside the bounds of the array.");
    }
    // shared_from_this needs this mode to be owned by a shared_ptr, as GetMode makes it. The level
    // keeps the mode alive, so callers may drop theirs.
    return std::make_shared<Level>(_config->GetLevel(level), _data, shared_from_this(), level);
}

void LevelMode::UnlockLevels(std::int32_t level) { _data->UnlockLevels(Id(), level); }

Level::Level(std::shared_ptr<const ILevelConfig> config, std::shared_ptr<ILevelManagerData> data,
             std::shared_ptr<ILevelMode> mode, std::int32_t index)
    : _config(std::move(config)), _data(std::move(data)), _mode(std::move(mode)), _index(index) {}

std::int32_t Level::Stars() const { return _data->GetStars(Mode(), _index); }

std::int32_t Level::Scores() const { return _data->GetScores(Mode(), _index); }

bool Level::IsRewarded() const { return _isRewarded || _data->IsRewarded(Mode(), _index); }

// A level slot without a configuration gives no rewards.
ItemBundles Level::Rewards() const { return _config ? _config->Rewards() : ItemBundles{}; }

void Level::Complete(std::int32_t stars, std::int32_t scores) {
    // With MaxLevel() 9, completing index 9 passes true and opens nothing further.
    _data->CompleteLevel(Mode(), _index, stars, scores, _index == _mode->MaxLevel());
}

void Level::ClaimRewards() {
    if (IsRewarded()) {
        return;
    }
    // Only the claim is recorded; no items are handed out here.
    _isRewarded = true;
    _data->ClaimRewards(Mode(), _index, true);
}

std::shared_ptr<ILevel> LevelManagerExtensions::GetLevel(ILevelManager& manager, std::string_view mode,
                                                         std::int32_t level) {
    return manager.GetMode(mode)->GetLevel(level);
}

void LevelManagerExtensions::CompleteLevel(ILevelManager& manager, std::string_view mode, std::int32_t level,
                                           std::int32_t stars, std::int32_t scores) {
    GetLevel(manager, mode, level)->Complete(stars, scores);
}

}  // namespace Orvane
