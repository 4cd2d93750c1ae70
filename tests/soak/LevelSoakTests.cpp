// Many level runs back to back through the level screen and its dialogs with a seeded random
// player, watching for console errors and for memory that grows from run to run. The run count comes from
// TANKS_SOAK_RUNS (default 100).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime's allocator interface (its header is not installed here).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "economy/IStoreManager.h"
#include "economy/StoreManagerExtensions.h"
#include "game/GameBoot.h"
#include "gameplay/contracts/ILevelService.h"
#include "gameplay/level/IStateManager.h"
#include "gameplay/level/LevelView.h"
#include "kit/entity/IEntityManager.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/input/Keyboard.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/ui/Button.h"
#include "presentation/dialogs/InfoDialog.h"
#include "presentation/scenes/ISceneManager.h"
#include "screens/dialogs/level/LevelCompletedDialog.h"
#include "screens/dialogs/level/LevelFailedDialog.h"
#include "screens/dialogs/level/PauseDialog.h"
#include "screens/dialogs/level/ReviveDialog.h"
#include "screens/level/LevelScene.h"
#include "screens/menu/MenuScene.h"
#include "support/ProcessState.h"
#include "support/SeededKeyPlayer.h"

namespace {

using namespace App;

constexpr int FramesPerSecond = 60;
constexpr float FrameDelta = 1.0f / FramesPerSecond;
// A run that neither completes nor fails by then is ended by hand. Most runs end by the hero's
// death well before; a minute of play on the rest keeps 100 runs well inside a minute under the
// sanitizers, where a full three-minute clock on every run would not.
constexpr int FrameLimit = 3600;
// Frames between two looks for a dialog to answer (a tenth of a second).
constexpr int DialogLookFrames = 6;
// Runs before memory is compared; a short run (CI) keeps half of its runs for the comparison.
constexpr int MaxWarmUpRuns = 10;
// Live heap bytes may wander by allocator caches and the level's random spawns; a leak of even a
// small share of a level per run passes this within the default count.
constexpr std::size_t HeapSlackBytes = 8u << 20;
// Resident memory also holds freed blocks the allocator keeps. Under AddressSanitizer that is its
// quarantine of recently freed memory (256 MiB by default) with its shadow and metadata, filling
// over the first few hundred runs, so there the heap bound above is the one that finds a leak.
#if defined(__SANITIZE_ADDRESS__)
constexpr long RssSlackKiB = 512 * 1024;
#else
constexpr long RssSlackKiB = 64 * 1024;
#endif
// A level's build differs from run to run only by what spawns on its first frame.
constexpr std::size_t BuildSpread = 32;

int RunCount() {
    const char* text = std::getenv("TANKS_SOAK_RUNS");
    if (text == nullptr || *text == '\0') return 100;
    const int runs = std::atoi(text);
    return runs > 0 ? runs : 100;
}

long ResidentKiB() {
    long pages = 0;
    long resident = 0;
    if (FILE* file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(file);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the program holds on the heap, without what the allocator keeps of freed blocks.
std::size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The level's scene objects: the host's object and everything under it, entity views included.
// What the build made: the host's objects, less the copies its pools prepared ahead of play (as
// many as the map's pools once held, so they follow the runs before, not the build).
std::size_t SceneObjects(const LevelView& host) {
    std::size_t count = 1;
    for (const engine::Transform* child : host.GetTransform().Children()) {
        if (!engine::IsPrepared(child->GetGameObject())) {
            count += child->GetGameObject().GetComponentsInChildren<engine::Transform>(true).size();
        }
    }
    return count;
}

// Arrows and WASD alike, with two draws in ten standing still.
constexpr engine::Key PlayerDirections[] = {engine::Key::Up, engine::Key::Down, engine::Key::Left, engine::Key::Right,
                                            engine::Key::W,  engine::Key::S,    engine::Key::A,    engine::Key::D};

// Answers the dialogs of the level screen and of the menu as a player would, cycling through
// their choices: revives by ad, by gold and left to run out; retries and the way to the menu
// and back; the completed dialog's three ways to go on; a pause now and then.
class DialogPlayer {
public:
    explicit DialogPlayer(std::shared_ptr<Orvane::IStoreManager> store) : _store(std::move(store)) {}

    // Answers whatever dialog or menu stands, once each.
    void Step() {
        if (auto* notice = Shown<Orvane::InfoDialog>()) {
            Click(*notice, "CloseButton");
        } else if (auto* pause = Shown<PauseDialog>()) {
            ++pauses;
            Click(*pause, pauses % 4 == 0 ? "ReplayButton" : "ContinueButton");
        } else if (auto* revive = Shown<ReviveDialog>()) {
            switch (offers++ % 3) {
                case 0:
                    Click(*revive, "ReviveAdsButton");
                    break;
                case 1:
                    _store->AddBalance("gold", Orvane::StoreManagerExtensions::GetCost(*_store, "gold_revive", "gold"));
                    Click(*revive, "ReviveBuyButton");
                    break;
                default:
                    break;  // the countdown runs out
            }
        } else if (auto* failed = Shown<LevelFailedDialog>()) {
            ++failedDialogs;
            Click(*failed, failedDialogs % 4 == 0 ? "EndButton" : "RestartButton");
        } else if (auto* completed = Shown<LevelCompletedDialog>()) {
            static constexpr const char* Choices[] = {"RejectButton", "CompletedAdsButton", "NextButton"};
            Click(*completed, Choices[completedDialogs++ % 3]);
        } else if (auto* menu = engine::FindFirstObjectByType<MenuScene>(); menu != nullptr && !Seen(*menu)) {
            ++menus;
            menu->OnPlayButtonPressed();
        }
    }

    int pauses = 0;
    int offers = 0;
    int failedDialogs = 0;
    int completedDialogs = 0;
    int menus = 0;

private:
    // The dialog of type T that takes presses and was not answered yet.
    template <class T>
    T* Shown() {
        T* dialog = engine::FindFirstObjectByType<T>();
        return dialog != nullptr && dialog->IsActive() && !Seen(*dialog) ? dialog : nullptr;
    }
    // Marks component as answered; true when it already was.
    bool Seen(engine::Component& component) {
        if (_answered.Get() == &component) return true;
        _answered = engine::Ref<engine::Component>(component);
        return false;
    }
    static void Click(engine::Component& owner, const std::string& name) {
        for (auto* transform : owner.GetGameObject().GetComponentsInChildren<engine::Transform>(true)) {
            if (transform->GetGameObject().Name() != name) continue;
            if (auto* button = transform->GetGameObject().GetComponent<engine::Button>()) button->Click();
            return;
        }
        ADD_FAILURE() << "no button named " << name;
    }

    std::shared_ptr<Orvane::IStoreManager> _store;
    engine::Ref<engine::Component> _answered;
};

class LevelSoak : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        auto& services = Orvane::ServiceLocator::Instance();
        const BootedGame game = GameBoot::Boot(services, TANKS_ASSET_DIR);
        MenuScene::Register();  // where a failed level may lead
        engine::Random::Seed(7);
        // Nobody presses an ad's close button here: it closes by itself, as in a headless run.
        engine::MaxSdk::SetAutoClose(true);
        store = Orvane::ServiceLocatorExtensions::Resolve<Orvane::IStoreManager>(services);
        // Every soak starts as a first run, so the menu's play button opens the level reached here.
        const auto levels = Orvane::ServiceLocatorExtensions::Resolve<ILevelService>(services);
        levels->SetMaxLevel(0);
        levels->SetCurrentLevelId(0);
        LevelScene::SetEventReporter([this](const std::string& line) {
            lines.push_back(line);
            if (line.find(" completed (") != std::string::npos) ++completed;
            if (line.find(" failed (") != std::string::npos) ++failed;
            if (line.find(" revived (") != std::string::npos) ++revived;
        });
        opening = LevelScene::Open(Orvane::ServiceLocatorExtensions::Resolve<Orvane::ISceneManager>(services), 0,
                                   ILevelService::GameMode::Story);
    }
    void TearDown() override {
        LevelScene::SetEventReporter({});
        ProcessTest::TearDown();
    }
    void Frame(testsupport::SeededKeyPlayer& player, DialogPlayer& dialogs) {
        engine::Keyboard::BeginFrame();
        player.Step();
        // Each look for a dialog walks the whole scene; a player answers no faster than this anyway.
        if (++frames % DialogLookFrames == 0) dialogs.Step();
        engine::FrameLoop::RunFrame(FrameDelta);
    }
    // The screen of the level in play: loaded and past its intro.
    [[nodiscard]] static LevelScene* InPlay() {
        LevelScene* screen = engine::FindFirstObjectByType<LevelScene>();
        const LevelView* host = screen != nullptr ? screen->Host() : nullptr;
        return host != nullptr && host->LevelConfig() != nullptr && !host->IsPaused() ? screen : nullptr;
    }

    std::shared_ptr<Orvane::IStoreManager> store;
    engine::Task<> opening;
    std::vector<std::string> lines;
    int frames = 0;
    int completed = 0;
    int failed = 0;
    int revived = 0;
};

TEST_F(LevelSoak, ManyRunsLeaveNoErrorsAndNoGrowth) {
    engine::ConsoleCapture console;
    testsupport::SeededKeyPlayer player(20261227, PlayerDirections, 2);
    DialogPlayer dialogs(store);
    const int runs = RunCount();
    const int warmUpRuns = std::clamp(runs / 2, 1, MaxWarmUpRuns);
    int byLimit = 0;
    int highestLevel = 0;
    long rssAfterWarmUp = 0;
    long rssPeak = 0;
    std::size_t heapAfterWarmUp = 0;  // the most held at a build during the warm-up
    std::size_t heapPeak = 0;
    struct Range {
        std::size_t low = SIZE_MAX;
        std::size_t high = 0;
        void Add(std::size_t value) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    };
    std::map<int, Range> builtObjects;  // by level: scene objects and entities right after the build
    std::map<int, Range> builtEntities;

    engine::Ref<LevelScene> last;  // empty once its scene is gone, so a new screen at its address counts
    // A run is one level screen from its start until the next screen is in play: a level ends in
    // its dialogs, perhaps the menu, an ad and a scene load behind a fade, then the next intro.
    for (int run = 0; run < runs; ++run) {
        for (int i = 0; i < 1800 && (InPlay() == nullptr || InPlay() == last.Get()); ++i) Frame(player, dialogs);
        LevelScene* screen = InPlay();
        ASSERT_TRUE(screen != nullptr && screen != last.Get())
            << "run " << run << ": no level in play; " << (lines.empty() ? "" : lines.back());
        last = engine::Ref<LevelScene>(*screen);
        LevelView* host = screen->Host();
        ASSERT_NE(host, nullptr) << "run " << run;
        player.HoldFire(FramesPerSecond);
        const int level = screen->Level();
        highestLevel = std::max(highestLevel, level);
        auto& objects = builtObjects[level];
        auto& entities = builtEntities[level];
        objects.Add(SceneObjects(*host));
        entities.Add(host->EntityManager()->Entities().size());
        EXPECT_LE(objects.high - objects.low, BuildSpread)
            << "run " << run << ", level " << level + 1 << ": scene objects";
        EXPECT_LE(entities.high - entities.low, BuildSpread)
            << "run " << run << ", level " << level + 1 << ": entities";
        const std::size_t heap = LiveHeapBytes();
        if (run < warmUpRuns) {
            heapAfterWarmUp = std::max(heapAfterWarmUp, heap);
        } else {
            heapPeak = std::max(heapPeak, heap);
            EXPECT_LE(heap, heapAfterWarmUp + HeapSlackBytes) << "run " << run << ": the heap grew";
        }

        // Every third run completes after a few seconds, so the soak walks through the story
        // levels; the others play on until they end by themselves or by the frame limit. Now and
        // then the player pauses.
        const bool completes = run % 3 == 0;
        const bool pauses = run % 5 == 2;
        int playing = 0;
        for (int frame = 0; last; ++frame) {
            ASSERT_LT(frame, 12 * FrameLimit) << "run " << run << " did not end; last line: " << lines.back();
            if (InPlay() == last.Get()) {
                ++playing;
                if (pauses && playing == FramesPerSecond / 2) last->OnPauseButtonPressed();
                LevelView* h = last->Host();
                const int limit = completes ? 3 * FramesPerSecond : FrameLimit;
                if (playing > limit && h->CurrentState() == LevelView::State::Playing) {
                    ++byLimit;
                    playing = 0;
                    if (completes) {
                        h->StateManager()->Complete(CompleteReason::KillAllMonsters);
                    } else {
                        h->StateManager()->Fail(FailureReason::Killed);
                    }
                }
            }
            Frame(player, dialogs);
        }

        const long rss = ResidentKiB();
        if (run + 1 == warmUpRuns) rssAfterWarmUp = rss;
        if (run + 1 > warmUpRuns) {
            rssPeak = std::max(rssPeak, rss);
            EXPECT_LE(rss, rssAfterWarmUp + RssSlackKiB) << "run " << run << ": resident memory grew";
        }
    }
    for (const auto& line : console.Lines()) {
        ASSERT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    // Nothing of a level reaches the next one: no level fails within its first second (the
    // player holds its fire over that second).
    for (const auto& line : lines) {
        const auto failedAt = line.find(" failed (");
        const auto in = line.rfind(" in ");
        if (failedAt == std::string::npos || in == std::string::npos) continue;
        EXPECT_GE(std::atof(line.c_str() + in + 4), 1.0) << line;
    }
    // The runs went every way: revives, retries, the menu and later levels.
    if (runs >= 30) {
        EXPECT_GT(revived, 0);
        EXPECT_GT(dialogs.failedDialogs, 0);
        EXPECT_GT(dialogs.menus, 0);
        EXPECT_GT(dialogs.pauses, 0);
        EXPECT_GE(highestLevel, 3);
    }
    std::printf(
        "soak: %d runs (%d ended by the soak), %d completed, %d failed, %d revived, %d failed dialogs, %d menus, "
        "%d pauses, up to level %d; heap %zu KiB after warm-up, peak %zu KiB; RSS %ld KiB after warm-up, peak %ld "
        "KiB\n",
        runs, byLimit, completed, failed, revived, dialogs.failedDialogs, dialogs.menus, dialogs.pauses,
        highestLevel + 1, heapAfterWarmUp / 1024, heapPeak / 1024, rssAfterWarmUp, rssPeak);
    for (const auto& [level, range] : builtObjects) {
        std::printf("soak: level %d built with %zu-%zu scene objects, %zu-%zu entities\n", level + 1, range.low,
                    range.high, builtEntities[level].low, builtEntities[level].high);
    }
}

}  // namespace
