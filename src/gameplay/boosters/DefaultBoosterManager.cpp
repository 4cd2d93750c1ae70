/*
 * Turns pickups into level state. ApplyBooster announces the kind first, then raises a stack,
 * freezes the monsters, draws a curse or reports an upgrade piece. Stacks are stored as given and
 * limited on reading, so pickups build on the limited count. A curse pairs _skullBooster with the
 * character manager's ghosting flag, and both change only through ApplySkullBooster and
 * ClearSkullBooster. The drop table is a separate path: GenerateBooster draws from it with the
 * shared BlocksDropRandom source, not with the injected random manager.
 */
#include "gameplay/boosters/DefaultBoosterManager.h"

#include <array>
#include <limits>

#include "core/random/IRandomManager.h"
#include "core/schedule/IScheduleManager.h"
#include "core/schedule/ScheduleManagerExtensions.h"
#include "gameplay/boosters/RandomBoosterManager.h"
#include "gameplay/config/IConfigManager.h"
#include "gameplay/enemies/Monster.h"
#include "gameplay/hero/ICharacterManager.h"
#include "kit/entity/IEntityManager.h"
#include "kit/entity/UpdateComponent.h"
#include "platform/scene/GameObject.h"

namespace App {
namespace {

// Used when there is no configuration or no entry for the kind, so reads are still capped: a
// stored 1200 reads as 999.
constexpr int kNoLimit = 999;
constexpr float kClockFreezeSeconds = 5.0f;
constexpr float kSkullSeconds = 10.0f;
// Serves both as the table a skull draws from and as the list of kinds ApplySkullBooster accepts.
// The upper argument 4 of the draw in ApplyBooster has to follow its size.
constexpr std::array<BoosterType, 4> kCurses{BoosterType::MegaSpeed, BoosterType::Slow, BoosterType::Dizzy,
                                             BoosterType::Exhausted};

// Stacks count pickups; a limit configured near the int range must not make them wrap.
int SaturatingAdd(int value, int amount) {
    // The sum is formed in the wider type, so the comparison sees the true total instead of a
    // wrapped one. Only the upper end is checked, as the callers add 1 or 5.
    const long long sum = static_cast<long long>(value) + amount;
    return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

bool IsCurse(BoosterType type) {
    for (BoosterType curse : kCurses) {
        if (curse == type) {
            return true;
        }
    }
    return false;
}

}  // namespace

DefaultBoosterManager::DefaultBoosterManager(std::shared_ptr<IConfigManager> configManager,
                                             std::shared_ptr<Orvane::IEntityManager> entityManager,
                                             std::shared_ptr<Orvane::IRandomManager> randomManager,
                                             std::shared_ptr<Orvane::IScheduleManager> scheduleManager,
                                             ICharacterManager& characterManager)
    : _configManager(std::move(configManager)),
      _entityManager(std::move(entityManager)),
      _randomManager(std::move(randomManager)),
      _characterManager(characterManager),
      _boosterScheduler(Orvane::ScheduleManagerExtensions::ToManaged(scheduleManager)),
      _skullBoosterScheduler(Orvane::ScheduleManagerExtensions::ToManaged(scheduleManager)) {}

DefaultBoosterManager::~DefaultBoosterManager() {
    // The timers capture this manager: none may fire after it is gone.
    _boosterScheduler->Clear();
    _skullBoosterScheduler->Clear();
}

int DefaultBoosterManager::GetBoosterLimit(BoosterType type) const {
    if (_configManager != nullptr) {
        if (const int* limit = _configManager->BoosterLimits().Find(type)) {
            return *limit;
        }
    }
    return kNoLimit;
}

// Limiting on read shapes the next pickup too: with a limit of 5 and a stored 7 this answers 5,
// and ApplyBooster then stores 6, not 8.
int DefaultBoosterManager::GetStackableBooster(BoosterType type) const {
    const int* stored = _stackableBoosters.Find(type);
    const int value = stored == nullptr ? 0 : *stored;
    const int limit = GetBoosterLimit(type);
    return value < limit ? value : limit;
}

void DefaultBoosterManager::SetStackableBooster(BoosterType type, int value) {
    // Stored before the event goes out, so an observer that reads the stack back meets the new
    // value. The event carries the raw value, which can be above what GetStackableBooster answers.
    _stackableBoosters.Set(type, value);
    DispatchEvent([type, value](const BoosterObserver& observer) {
        if (observer.OnStackedBoosterChanged) {
            observer.OnStackedBoosterChanged(type, value);
        }
    });
}

// Reaches the monsters found at the moment of the call; one without an update component is passed
// over.
void DefaultBoosterManager::SetMonstersTimeMultiplier(float multiplier) {
    if (_entityManager == nullptr) {
        return;
    }
    for (Monster* monster : _entityManager->FindEntities<Monster>()) {
        if (auto* update = monster->GetGameObject().GetComponent<Orvane::UpdateComponent>()) {
            update->SetTimeMultiplier(multiplier);
        }
    }
}

void DefaultBoosterManager::ApplyBooster(BoosterType type) {
    // Sent before any effect, so an observer that reads a stack here still gets the count from
    // before the pickup.
    DispatchEvent([type](const BoosterObserver& observer) {
        if (observer.OnBoosterApplied) {
            observer.OnBoosterApplied(type);
        }
    });
    // A clock both freezes the monsters here and counts as a stack in the switch below.
    if (type == BoosterType::Clock) {
        SetMonstersTimeMultiplier(0.0f);
        // Each clock has its own timer; the first to fire frees every enemy.
        _boosterScheduler->ScheduleOnce(kClockFreezeSeconds,
                                        [this](Orvane::IScheduleEntry&) { SetMonstersTimeMultiplier(1.0f); });
    }
    switch (type) {
        case BoosterType::Fire:
        case BoosterType::Bomb:
        case BoosterType::Skate:
        case BoosterType::Heart:
        case BoosterType::Shield:
        case BoosterType::Clock:
        case BoosterType::ThroughSoftBlock:
        case BoosterType::ThroughBomb:
        case BoosterType::Damage:
            SetStackableBooster(type, SaturatingAdd(GetStackableBooster(type), 1));
            break;
        case BoosterType::MegaHeart:
            // There is no stack of its own for this kind: observers hear MegaHeart applied, then a
            // change of Heart. With 2 hearts and a limit of 10 the stack becomes 7.
            SetStackableBooster(BoosterType::Heart, SaturatingAdd(GetStackableBooster(BoosterType::Heart), 5));
            break;
        case BoosterType::Skull: {
            // Without a random manager the index is 0, which gives MegaSpeed. The range check
            // below keeps an index outside the table from being used; no curse starts then.
            const int index = _randomManager == nullptr ? 0 : _randomManager->RandomInt(0, 4);
            if (index >= 0 && index < static_cast<int>(kCurses.size())) {
                ApplySkullBooster(kCurses[static_cast<std::size_t>(index)], kSkullSeconds);
            }
            break;
        }
        case BoosterType::UpgradePiece:
            DispatchEvent([](const BoosterObserver& observer) {
                if (observer.OnUpgradePieceCollected) {
                    observer.OnUpgradePieceCollected();
                }
            });
            break;
        default:
            break;
    }
}

void DefaultBoosterManager::ApplySkullBooster(BoosterType type, float duration) {
    if (!IsCurse(type)) {
        return;
    }
    // Ends a running curse before the new one is recorded, so observers receive the old end before
    // the new beginning, and ghosting is switched on last.
    ClearSkullBooster();
    _skullBooster = type;
    _characterManager.SetIsGhosting(true);
    DispatchEvent([type](const BoosterObserver& observer) {
        if (observer.OnSkullBoosterBegan) {
            observer.OnSkullBoosterBegan(type);
        }
    });
    // The timer of a replaced curse may still be pending and would end the new one early: with
    // curses of 10 seconds begun at 0 and 6, it would fire at 10 instead of 16.
    _skullBoosterScheduler->Clear();
    _skullBoosterScheduler->ScheduleOnce(duration, [this](Orvane::IScheduleEntry&) { ClearSkullBooster(); });
}

// Runs when the timer fires and when a new curse replaces this one. It leaves the timer alone: one
// that fires with no curse running stops at the first check.
void DefaultBoosterManager::ClearSkullBooster() {
    if (!_skullBooster) {
        return;
    }
    const BoosterType kind = *_skullBooster;
    _characterManager.SetIsGhosting(false);
    DispatchEvent([kind](const BoosterObserver& observer) {
        if (observer.OnSkullBoosterEnded) {
            observer.OnSkullBoosterEnded(kind);
        }
    });
    // Reset after the event, so SkullBooster() still answers the ending curse while observers are
    // being told.
    _skullBooster.reset();
}

// Scales one draw to the sum of the weights and subtracts weights until it falls inside one. With
// weights 2, 1, 1 and a draw of 0.6, r is 2.4; the first entry leaves 0.4, which is below 1, so
// the second kind is answered. The strict comparison keeps zero weights from being picked, and an
// empty or all-zero table gives nothing.
std::optional<BoosterType> DefaultBoosterManager::GenerateBooster() {
    float total = 0.0f;
    for (const auto& [type, weight] : _dropBoosterRates) {
        total += weight;
    }
    auto r = static_cast<float>(RandomBoosterHelper::BlocksDropRandom().NextDouble() * total);
    for (const auto& [type, weight] : _dropBoosterRates) {
        if (r < weight) {
            return type;
        }
        r -= weight;
    }
    return std::nullopt;
}

void DefaultBoosterManager::SetDropBoosterRate(BoosterType type, float rate) { _dropBoosterRates.Set(type, rate); }

// Replaces the whole table, including rates set one by one through SetDropBoosterRate.
void DefaultBoosterManager::SetDropBoosterRateConfig(const OrderedMap<BoosterType, float>& config) {
    _dropBoosterRates = config;
}

}  // namespace App
