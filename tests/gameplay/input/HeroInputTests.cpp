/*
 * Tests the chain that turns keys, touch buttons and joysticks into hero actions, with small fakes
 * standing in for the hero, shop, map and buttons. Detectors turn raw input into a direction and
 * press answers, DefaultController passes these on to the hero, and CharacterActivity runs the
 * controller and moves the hero. The fakes keep their state in public fields, so a test sets a
 * field, makes a call and reads the effect back. Keyboard and pointer state is reached through
 * static engine calls rather than the fixture, so a key stays down until the test releases it or
 * resets the keyboard.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/config/IConfigManager.h"
#include "gameplay/contracts/IButtonController.h"
#include "gameplay/contracts/IShopBoosterManager.h"
#include "gameplay/hero/DefaultController.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/input/ActiveDynamicJoystick.h"
#include "gameplay/input/BridgeMoveController.h"
#include "gameplay/input/FlexibleInputDetector.h"
#include "gameplay/input/KeyboardInputDetector.h"
#include "gameplay/input/MultipleInputDetector.h"
#include "gameplay/input/SmoothInputDetector.h"
#include "gameplay/input/TouchInputDetector.h"
#include "gameplay/level/CharacterActivity.h"
#include "gameplay/world/Block.h"
#include "gameplay/world/DefaultBlockConfig.h"
#include "gameplay/world/IMapManager.h"
#include "platform/core/Console.h"
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "gameplay/support/WorldFixture.h"
#include "support/ProcessState.h"

namespace {

using namespace App;
using engine::Key;
using engine::Vector2;

// Holds only the per-type stacks. The hero fake owns one, and the controller test sets the Shield
// stack directly and then checks how much of it was spent.
class Boosters final : public IBoosterManager, public Orvane::ObserverManager<BoosterObserver> {
public:
    std::optional<BoosterType> SkullBooster() const override { return std::nullopt; }
    int GetStackableBooster(BoosterType type) const override {
        // Uses find rather than operator[] because the method is const and reading must not add an
        // entry; a type that was never stacked counts as 0.
        auto it = stacks.find(type);
        return it == stacks.end() ? 0 : it->second;
    }
    void SetStackableBooster(BoosterType type, int value) override { stacks[type] = value; }
    void ApplyBooster(BoosterType) override {}
    std::optional<BoosterType> GenerateBooster() override { return std::nullopt; }
    void SetDropBoosterRate(BoosterType, float) override {}
    void SetDropBoosterRateConfig(const OrderedMap<BoosterType, float>&) override {}

    std::map<BoosterType, int> stacks;
};

// The hero manager as the input chain sees it: records fire and shield requests.
class Hero final : public ICharacterManager {
public:
    IBoosterManager& BoosterManager() override { return boosters; }
    CharacterSkin Skin() const override { return CharacterSkin::Zoro; }
    void SetSkin(CharacterSkin) override {}
    App::BombSkin BombSkin() const override { return {}; }
    void SetBombSkin(App::BombSkin) override {}
    bool IsShieldActive() const override { return false; }
    void SetIsShieldActive(bool) override {}
    bool IsInvincible() const override { return false; }
    void SetIsInvincible(bool) override {}
    bool IsGhosting() const override { return false; }
    void SetIsGhosting(bool) override {}
    bool IsStunning() const override { return stunning; }
    bool IsMoving() const override { return moving; }
    void SetIsMoving(bool value) override { moving = value; }
    Vector2 Position() const override { return position; }
    void SetPosition(Vector2 value) override { position = value; }
    Vector2 Direction() const override { return direction; }
    void SetDirection(Vector2 value) override { direction = value; }
    // The address 0x10 is only a non-null marker meaning that a hero exists. No BaseCharacter
    // lives there, so code run against this fake may compare the pointer with null but must not
    // dereference it.
    BaseCharacter* Character() const override { return hasHero ? reinterpret_cast<BaseCharacter*>(0x10) : nullptr; }
    void Push() override {}
    void Pop() override {}
    // Answers the same number for whichever stat is asked, so a test that sets speedStat changes
    // every other stat as well.
    int GetStats(CharacterStats) const override { return speedStat; }
    // Logs each granted duration and reports success, so the size of shields is the number of
    // activations and its values show how long each was to last. The log grows until a test clears
    // it.
    bool EnableShield(float duration) override {
        shields.push_back(duration);
        return true;
    }
    bool EnableInvincible(float) override { return true; }
    bool Stun() override { return true; }
    bool Jump() override { return false; }
    // Counts the requests and accepts each one; no bomb is placed and no limit applies.
    bool Fire() override {
        ++fired;
        return true;
    }
    void ShowDialog(float, const std::vector<CharacterDialog>&) override {}

    Boosters boosters;
    // The middle of map cell (8, 0), from which the movement test measures its distances.
    Vector2 position{8.5f, 0.5f};
    Vector2 direction{};
    bool stunning = false;
    bool hasHero = true;
    bool moving = false;
    int speedStat = 1;
    int fired = 0;
    std::vector<float> shields;
};

using Tuning = App::Testing::FakeConfigManager;

// An in-memory shop whose counts a test may set directly, without going through BuyBooster. It
// sends no notifications to its observers when a count changes.
class Shop final : public IShopBoosterManager, public Orvane::ObserverManager<ShopBoosterObserver> {
public:
    engine::Task<> Initialize() override { return engine::CompletedTask(); }
    const OrderedMap<BoosterType, int>& AllBoosters() const override { return counts; }
    int CountBooster(BoosterType type) const override {
        // Find gives null for a type that was never stocked, which is read as a count of 0.
        const int* count = counts.Find(type);
        return count == nullptr ? 0 : *count;
    }
    void BuyBooster(BoosterType type, int amount) override { counts.Set(type, CountBooster(type) + amount); }
    void UseBooster(BoosterType type, int amount) override {
        // A type that was never stocked stays absent, and a stocked one stops at 0: using 3 out of
        // 2 leaves 0, not -1.
        if (counts.Find(type) != nullptr) counts.Set(type, std::max(0, CountBooster(type) - amount));
    }
    OrderedMap<BoosterType, int> counts;
};

// A button whose pressed flag is public, so a test can both press it and see whether a detector
// has consumed the press by setting the flag back to false.
class Button final : public IButtonController {
public:
    explicit Button(ButtonControllerType type) : _type(type) {}
    ButtonControllerType Type() const override { return _type; }
    bool IsPressed() const override { return pressed; }
    void SetIsPressed(bool value) override { pressed = value; }
    bool pressed = false;

private:
    ButtonControllerType _type;
};

// A detector answering what the test sets.
class Scripted final : public IInputDetector {
public:
    Vector2 GetDirection() override { return direction; }
    bool IsPressed(ButtonControllerType type) override {
        ++asked;
        // The presence of the key is what counts as a press; the mapped bool is not read. To
        // withdraw a press, erase the entry or replace the whole map, as the controller test does
        // when it moves from Fire to Shield.
        return pressed.count(type) != 0;
    }
    Vector2 direction{};
    std::map<ButtonControllerType, bool> pressed;
    int asked = 0;
};

// A sparse map: only cells that were set have an entry, and all others answer nullopt. Coordinates
// are not checked against the 26 x 26 size.
class Tiles final : public IMapManager, public Orvane::ObserverManager<MapObserver> {
public:
    int Width() const override { return 26; }
    void SetWidth(int) override {}
    int Height() const override { return 26; }
    void SetHeight(int) override {}
    void SetTile(int x, int y, std::optional<TileType> type, Orvane::Entity* entity) override {
        // An empty type means removing the cell, so GetTile then answers nullopt for it. Setting
        // an occupied cell replaces its entry.
        if (type)
            tiles[{x, y}] = MapTile{*type, entity};
        else
            tiles.erase({x, y});
    }
    std::optional<MapTile> GetTile(int x, int y) const override {
        // Counted for hits and misses alike, so a test can prove that a detector answered without
        // consulting the map at all.
        ++lookUps;
        auto it = tiles.find({x, y});
        if (it == tiles.end()) return std::nullopt;
        return it->second;
    }
    Orvane::Entity* AddBlock(int, int, int, TileType, TileType, const IBlockConfig&) override { return nullptr; }
    Orvane::Entity* AddBoosterBlock(int, int, BoosterType) override { return nullptr; }
    Block* GetBlock(Orvane::Cell) const override { return nullptr; }
    void Clear() override { tiles.clear(); }
    int AddMatrixBlock(int, int, int, float) override { return 0; }
    void RemoveMatrixBlock(int) override {}
    bool CanGoto(Vector2) const override { return true; }

    std::map<std::pair<int, int>, MapTile> tiles;
    // Mutable because GetTile is const in the interface but still has to count its calls.
    mutable int lookUps = 0;
};

// The hero and the map are shared pointers because the detectors, controllers and activity under
// test take them as such. GoogleTest builds a new fixture for each test, so positions, stacks and
// tiles do not carry over.
class HeroInput : public testsupport::ProcessTest {
protected:
    // A bare block entity standing on a map cell; its missing sprites are not what is tested.
    void PutBlock(int x, int y, bool destroyable) {
        // Declared first so that it lives until the function returns, spanning both the creation
        // of the component and SetConfig.
        engine::ConsoleCapture quiet;
        Block& block = engine::GameObject::Create("Block").AddComponent<Block>();
        DefaultBlockConfig config;
        config.SetIsDestroyable(destroyable);
        block.SetConfig(config);
        // The tile type and the config are chosen from the same flag so that they agree. The map
        // gets only a raw pointer to the component, which belongs to its game object.
        map->SetTile(x, y, destroyable ? TileType::SoftBlock_40 : TileType::HardBlock_80, &block);
    }

    std::shared_ptr<Hero> hero = std::make_shared<Hero>();
    std::shared_ptr<Tiles> map = std::make_shared<Tiles>();
};

TEST_F(HeroInput, KeyboardHorizontalWinsAndOppositeKeysCancel) {
    // Each row gives the keys held together and the direction expected. With A, D and W the
    // horizontal pair cancels to 0, which lets W through as (0, 1); with both pairs opposed
    // nothing is left. A and W alone give (-1, 0), because a live horizontal axis hides the
    // vertical one.
    const struct {
        std::vector<Key> held;
        Vector2 direction;
    } cases[] = {
        {{}, {0, 0}},
        {{Key::A}, {-1, 0}},
        {{Key::Right}, {1, 0}},
        {{Key::W}, {0, 1}},
        {{Key::Down}, {0, -1}},
        {{Key::A, Key::W}, {-1, 0}},
        {{Key::A, Key::D, Key::W}, {0, 1}},
        {{Key::Left, Key::D, Key::Up, Key::S}, {0, 0}},
        {{Key::A, Key::Left}, {-1, 0}},  // two keys of one side count once
    };
    KeyboardInputDetector keyboard;
    for (const auto& c : cases) {
        // Without this, the keys of the previous row would still be held and would mix with the
        // new ones.
        engine::Keyboard::Reset();
        for (Key key : c.held) engine::Keyboard::Press(key);
        // The number of held keys is printed on failure to help find the row.
        EXPECT_EQ(keyboard.GetDirection(), c.direction) << c.held.size();
    }
    engine::Keyboard::Reset();
    EXPECT_FALSE(keyboard.IsPressed(ButtonControllerType::Fire));
    engine::Keyboard::Press(Key::Space);
    EXPECT_TRUE(keyboard.IsPressed(ButtonControllerType::Fire));
    EXPECT_TRUE(keyboard.IsPressed(ButtonControllerType::Fire));  // held, not latched
    EXPECT_FALSE(keyboard.IsPressed(ButtonControllerType::Shield));
    EXPECT_FALSE(keyboard.IsPressed(ButtonControllerType::Grenade));
}

// Goes through the real event entry point instead of Keyboard::Press, proving that SDL events
// reach the same key state the detector reads.
TEST_F(HeroInput, KeyboardStateFollowsSdlKeyEvents) {
    KeyboardInputDetector keyboard;
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_LEFT;
    down.key.keysym.sym = SDLK_LEFT;
    engine::Input::HandleEvent(down);
    EXPECT_EQ(keyboard.GetDirection(), (Vector2{-1, 0}));
    // Copying the key-down event keeps the same scancode and symbol, so the release matches the
    // key that was pressed.
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    engine::Input::HandleEvent(up);
    EXPECT_EQ(keyboard.GetDirection(), (Vector2{0, 0}));
}

TEST_F(HeroInput, JoystickDirectionSnapsToItsDominantAxis) {
    Vector2 stick{};
    // The lambda captures stick by reference, so assigning a new value in the loop is enough to
    // change what the detector reads next.
    auto move = std::make_shared<BridgeMoveController>([&] { return stick; });
    TouchInputDetector touch(move, nullptr, nullptr, nullptr, nullptr);
    // The larger component by magnitude wins and is stretched to length 1: (-0.7, 0.2) gives (-1,
    // 0). A tie goes to the vertical axis, so (0.5, 0.5) gives (0, 1). There is no dead zone, as
    // 1e-8 still yields a full step; only exact zero means no direction.
    const struct {
        Vector2 in, out;
    } cases[] = {
        {{0.5f, 0.5f}, {0, 1}},   {{-0.7f, 0.2f}, {-1, 0}},  {{0, 0}, {0, 0}},      {{1e-8f, 0}, {1, 0}},
        {{0.3f, -0.9f}, {0, -1}}, {{-0.4f, -0.4f}, {0, -1}}, {{0, 1e-30f}, {0, 1}},
    };
    for (const auto& c : cases) {
        stick = c.in;
        EXPECT_EQ(touch.GetDirection(), c.out) << c.in.x << ", " << c.in.y;
    }
}

TEST_F(HeroInput, EachButtonPressIsAnsweredOnceAndMissingButtonsAreNeverPressed) {
    auto fire = std::make_shared<Button>(ButtonControllerType::Fire);
    auto shield = std::make_shared<Button>(ButtonControllerType::Shield);
    auto changeSkin = std::make_shared<Button>(ButtonControllerType::ChangeSkin);
    // The null move controller and the one null button are deliberate: the detector has to answer
    // zero and false for them instead of dereferencing them.
    TouchInputDetector touch(nullptr, fire, shield, nullptr, changeSkin);
    fire->pressed = true;
    changeSkin->pressed = true;
    EXPECT_TRUE(touch.IsPressed(ButtonControllerType::Fire));
    // The first question consumed the press, so one tap cannot fire on two successive queries. The
    // keyboard differs here, since it keeps answering true while the key is held.
    EXPECT_FALSE(touch.IsPressed(ButtonControllerType::Fire));
    EXPECT_FALSE(touch.IsPressed(ButtonControllerType::Shield));
    EXPECT_FALSE(touch.IsPressed(ButtonControllerType::Grenade));
    EXPECT_TRUE(touch.IsPressed(ButtonControllerType::ChangeSkin));
    EXPECT_EQ(touch.GetDirection(), (Vector2{0, 0}));
    // The value 4 raises out_of_range, whereas a known type whose button is null simply answers
    // false.
    EXPECT_THROW((void)touch.IsPressed(static_cast<ButtonControllerType>(4)), std::out_of_range);
}

TEST_F(HeroInput, CombinedDetectorsAskInOrder) {
    auto first = std::make_shared<Scripted>();
    auto second = std::make_shared<Scripted>();
    // The list order is the priority. The second detector's direction is used only while the first
    // one answers zero, as the three checks below show by filling in the second before the first.
    MultipleInputDetector both({first, second});
    EXPECT_EQ(both.GetDirection(), (Vector2{0, 0}));
    second->direction = {0, -1};
    EXPECT_EQ(both.GetDirection(), (Vector2{0, -1}));
    first->direction = {1, 0};
    EXPECT_EQ(both.GetDirection(), (Vector2{1, 0}));

    // Space held answers first, so the touch button's latched press waits for its release.
    auto fire = std::make_shared<Button>(ButtonControllerType::Fire);
    MultipleInputDetector screen({std::make_shared<KeyboardInputDetector>(),
                                  std::make_shared<TouchInputDetector>(nullptr, fire, nullptr, nullptr, nullptr)});
    fire->pressed = true;
    engine::Keyboard::Press(Key::Space);
    // The keyboard stands first and answers true, so the touch detector is not asked and the
    // button's flag survives. If both were asked, the tap would be consumed here and lost.
    EXPECT_TRUE(screen.IsPressed(ButtonControllerType::Fire));
    EXPECT_TRUE(fire->pressed);
    engine::Keyboard::Release(Key::Space);
    EXPECT_TRUE(screen.IsPressed(ButtonControllerType::Fire));
    EXPECT_FALSE(fire->pressed);
    EXPECT_FALSE(screen.IsPressed(ButtonControllerType::Fire));

    // Has no detector at first, and asking it for a direction in that state is a logic error, not
    // a zero answer. Once set, it forwards to the chosen detector, which still holds (1, 0) from
    // above.
    FlexibleInputDetector flexible;
    EXPECT_THROW((void)flexible.GetDirection(), std::logic_error);
    flexible.SetInputDetector(first);
    EXPECT_EQ(flexible.GetDirection(), (Vector2{1, 0}));
}

TEST_F(HeroInput, ControllerSteersFiresAndSpendsShieldsFromTheLevelThenTheShop) {
    auto input = std::make_shared<Scripted>();
    auto shop = std::make_shared<Shop>();
    auto tuning = std::make_shared<Tuning>();
    DefaultController controller(hero, nullptr, shop, tuning, input);
    // One Process call handles both the direction and the fire button, so the two inputs are set
    // together and checked after a single step.
    input->direction = {0, 1};
    input->pressed[ButtonControllerType::Fire] = true;
    controller.Process(*hero, 1.0f / 60.0f);
    EXPECT_EQ(hero->direction, (Vector2{0, 1}));
    EXPECT_EQ(hero->fired, 1);

    // Replacing the map also drops the Fire entry, leaving Shield as the only button held from
    // here on.
    input->pressed = {{ButtonControllerType::Shield, true}};
    // The level's own stack is spent before the shop's. With 2 stacked and 1 in the shop, one
    // shield is raised and the stack falls to 1 while the shop keeps 1; with 0 and 2 the shop
    // falls to 1; with 0 and 0 no shield is raised and neither count goes below 0.
    const struct {
        int stack, shop;
        std::size_t shields;
        int stackAfter, shopAfter;
    } cases[] = {{2, 1, 1, 1, 1}, {0, 2, 1, 0, 1}, {0, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        // The fake adds to this log on each activation, so it must be emptied for the size to
        // count only this row.
        hero->shields.clear();
        hero->boosters.stacks[BoosterType::Shield] = c.stack;
        shop->counts.Set(BoosterType::Shield, c.shop);
        controller.Process(*hero, 1.0f / 60.0f);
        EXPECT_EQ(hero->shields.size(), c.shields) << c.stack << "/" << c.shop;
        EXPECT_EQ(hero->boosters.stacks[BoosterType::Shield], c.stackAfter);
        EXPECT_EQ(shop->CountBooster(BoosterType::Shield), c.shopAfter);
    }
    EXPECT_EQ(hero->shields, std::vector<float>{});
    hero->boosters.stacks[BoosterType::Shield] = 1;
    controller.Process(*hero, 1.0f / 60.0f);
    // Checks the duration given to EnableShield, which the size checks above do not cover.
    EXPECT_EQ(hero->shields, std::vector<float>{5.0f});

    // Without a shop service only the level's stack is spent.
    DefaultController alone(hero, nullptr, nullptr, tuning, input);
    hero->shields.clear();
    // The single stacked shield went to the previous Process call, so the stack is empty and there
    // is no shop to fall back on: the button is held, yet nothing is raised and the null shop is
    // tolerated.
    alone.Process(*hero, 1.0f / 60.0f);
    EXPECT_TRUE(hero->shields.empty());

    // While disabled, the controller must leave the hero untouched, so the direction stays at the
    // (0, 1) set earlier although the input now points right.
    controller.SetIsEnabled(false);
    input->direction = {1, 0};
    controller.Process(*hero, 1.0f / 60.0f);
    EXPECT_EQ(hero->direction, (Vector2{0, 1}));
}

TEST_F(HeroInput, ActivityMovesTheHeroAtItsSpeedUnlessStunnedOrGone) {
    auto input = std::make_shared<Scripted>();
    auto tuning = std::make_shared<Tuning>();
    auto controller = std::make_shared<DefaultController>(hero, nullptr, nullptr, tuning, input);
    CharacterActivity activity(hero, tuning, controller);
    input->direction = {1, 0};
    // The bonus counts from the second speed level on, which is why a stat of 3 adds two steps of
    // 0.5.
    hero->speedStat = 3;  // 4 + 0.5 x 2 = 5 units a second
    activity.ProcessUpdate(0.5f);
    EXPECT_TRUE(hero->moving);
    // Half a second at 5 units a second moves the hero 2.5 units, from 8.5 to 11.
    EXPECT_FLOAT_EQ(hero->position.x, 8.5f + 2.5f);

    // The input still points right, so only the stun can be what keeps the hero at 11.
    hero->stunning = true;
    activity.ProcessUpdate(0.5f);
    EXPECT_FLOAT_EQ(hero->position.x, 11.0f);
    hero->stunning = false;
    // Character() now answers null. The input is turned upwards so that a controller that still
    // ran would show up as a changed direction.
    hero->hasHero = false;
    input->direction = {0, 1};
    activity.ProcessUpdate(0.5f);
    EXPECT_EQ(hero->direction, (Vector2{1, 0}));  // the controller did not run either
    hero->hasHero = true;

    // With the hero back and no input, the activity still runs and has to clear the moving flag it
    // set earlier, without shifting the position.
    input->direction = {0, 0};
    activity.ProcessUpdate(0.5f);
    EXPECT_FALSE(hero->moving);
    EXPECT_FLOAT_EQ(hero->position.x, 11.0f);
}

TEST_F(HeroInput, CornerAssistSteersAroundTheEdgeOfOneSolidBlock) {
    auto input = std::make_shared<Scripted>();
    SmoothInputDetector smooth(input, hero, map);
    // The assist only matters while the hero pushes towards a block: the wrapped detector's
    // direction is kept unless a sideways step would clear a corner.
    input->direction = {1, 0};
    PutBlock(10, 0, false);
    // The same block at (10, 0) and the same push to the right are kept for all rows; only the
    // hero's position decides between sliding and going straight on.
    const struct {
        Vector2 position, answer;
    } alone[] = {
        {{9.04f, 0.5f}, {0, 1}},   // blocked row below, free row above: slide up
        {{9.04f, 0.96f}, {1, 0}},  // within 0.05 of the free row: straight on
        {{9.04f, 0.1f}, {1, 0}},   // almost squarely in front of the block: no assist
        {{8.9f, 0.5f}, {1, 0}},    // c.x = 9 and still short of it
    };
    for (const auto& c : alone) {
        hero->position = c.position;
        EXPECT_EQ(smooth.GetDirection(), c.answer) << c.position.x << ", " << c.position.y;
    }

    // At x = 8.5, c.x = 8 (halves to even): aligned with the cell boundary at 8.5.
    map->tiles.clear();
    PutBlock(9, 0, false);
    hero->position = {8.5f, 0.5f};
    EXPECT_EQ(smooth.GetDirection(), (Vector2{0, 1}));

    // Pushing up under a block that covers the right column only: slide left.
    input->direction = {0, 1};
    // The hero at x = 11.5 lies between columns 11 and 12. Only column 12 is blocked in row 5
    // above it, so the way round is to the left.
    PutBlock(12, 5, false);
    hero->position = {11.5f, 4.0f};
    EXPECT_EQ(smooth.GetDirection(), (Vector2{-1, 0}));

    // Back to pushing right at x = 9.04, where column 10 is what lies ahead. Its two rows are now
    // blocked in turn: first only row 1, then both, which leaves no corner to slide round.
    input->direction = {1, 0};
    hero->position = {9.04f, 0.5f};
    PutBlock(10, 1, false);
    EXPECT_EQ(smooth.GetDirection(), (Vector2{0, -1}));  // the upper row blocked: slide down
    PutBlock(10, 0, false);
    EXPECT_EQ(smooth.GetDirection(), (Vector2{1, 0}));  // two blocks ahead
    map->tiles.clear();
    PutBlock(10, 0, true);
    EXPECT_EQ(smooth.GetDirection(), (Vector2{1, 0}));  // breakable
    map->tiles.clear();
    // A solid-looking tile type with no entity attached gets no assist, so the null entity must be
    // handled before its block is examined.
    map->SetTile(10, 0, TileType::House_183, nullptr);
    EXPECT_EQ(smooth.GetDirection(), (Vector2{1, 0}));  // a tile without a block

    // Reset so that the count covers only the idle query below, which has to return zero before
    // touching the map.
    map->lookUps = 0;
    input->direction = {0, 0};
    EXPECT_EQ(smooth.GetDirection(), (Vector2{0, 0}));
    EXPECT_EQ(map->lookUps, 0);
    // NaN compares unequal to everything, zero included, so it cannot pass for idle input. The
    // detector is expected to raise out_of_range instead of steering by it.
    input->direction = {std::numeric_limits<float>::quiet_NaN(), 1.0f};
    EXPECT_THROW((void)smooth.GetDirection(), std::out_of_range);
    // Button questions pass straight through to the wrapped detector; only directions are
    // adjusted.
    input->pressed[ButtonControllerType::Fire] = true;
    EXPECT_TRUE(smooth.IsPressed(ButtonControllerType::Fire));
}

// Presses over a 400 x 400 area of a 400-pixel screen: anchored y is 400 - screen y.
engine::PointerEvent Touch(engine::PointerPhase phase, float x, float y) { return {1, phase, {x, y}}; }

TEST_F(HeroInput, DynamicJoystickBaseJumpsToTheFingerFollowsItAndReturns) {
    auto& joystick = engine::GameObject::Create("Joystick").AddComponent<ActiveDynamicJoystick>();
    joystick.SetArea({0, 0, 400, 400});
    joystick.Background().anchoredPosition = {100, 100};
    // A negative threshold reads back as its magnitude, so -1 becomes 1, which is one radius of
    // free travel before the base starts to follow.
    joystick.SetMoveThreshold(-1.0f);
    EXPECT_EQ(joystick.MoveThreshold(), 1.0f);

    engine::Input::InjectPointer(Touch(engine::PointerPhase::Down, 200, 150));
    // Screen y 150 becomes 400 - 150 = 250, and the base jumps there. Finger and base then
    // coincide, so the direction starts at zero.
    EXPECT_EQ(joystick.Background().anchoredPosition, (Vector2{200, 250}));
    EXPECT_EQ(joystick.Direction(), (Vector2{0, 0}));
    // Half a radius (100 px) to the right: inside the threshold, the base stays.
    engine::Input::InjectPointer(Touch(engine::PointerPhase::Move, 250, 150));
    EXPECT_EQ(joystick.Background().anchoredPosition, (Vector2{200, 250}));
    EXPECT_FLOAT_EQ(joystick.Direction().x, 0.5f);
    // Three radii to the right: the base follows by the two beyond the threshold.
    engine::Input::InjectPointer(Touch(engine::PointerPhase::Move, 500, 150));
    // The finger is 300 px from the base, 3 radii. Less the threshold of 1, the base moves 2 x 100
    // px, from 200 to 400. The finger at 500 is still a full radius away, so the direction stays
    // at length 1.
    EXPECT_EQ(joystick.Background().anchoredPosition, (Vector2{400, 250}));
    EXPECT_EQ(joystick.Direction(), (Vector2{1, 0}));
    engine::Input::InjectPointer(Touch(engine::PointerPhase::Up, 500, 150));
    // Releasing restores the position the base had before the press, not the one it was dragged
    // to.
    EXPECT_EQ(joystick.Background().anchoredPosition, (Vector2{100, 100}));
    EXPECT_EQ(joystick.Direction(), (Vector2{0, 0}));
}

TEST_F(HeroInput, FloatingJoystickBaseJumpsToTheFingerAndStaysThere) {
    auto& joystick = engine::GameObject::Create("Joystick").AddComponent<ActiveFloatingJoystick>();
    joystick.SetArea({0, 0, 400, 400});
    joystick.Background().anchoredPosition = {100, 100};
    engine::Input::InjectPointer(Touch(engine::PointerPhase::Down, 200, 150));
    EXPECT_EQ(joystick.Background().anchoredPosition, (Vector2{200, 250}));
    engine::Input::InjectPointer(Touch(engine::PointerPhase::Move, 200, 450));
    // The finger is now at anchored y 400 - 450 = -50, 300 px below the base. Unlike the dynamic
    // joystick, the base stays put and the direction is simply capped at length 1. The finger is
    // also outside the 400 px area, yet the drag continues.
    EXPECT_EQ(joystick.Background().anchoredPosition, (Vector2{200, 250}));
    EXPECT_EQ(joystick.Direction(), (Vector2{0, -1}));

    // The screen reads it through the bridge and the touch detector.
    TouchInputDetector touch(std::make_shared<BridgeMoveController>([&] { return joystick.Direction(); }), nullptr,
                             nullptr, nullptr, nullptr);
    // The bridge calls its lambda on each read, so this detector, created in the middle of a drag,
    // sees the current direction and returns to zero after the release below.
    EXPECT_EQ(touch.GetDirection(), (Vector2{0, -1}));
    engine::Input::InjectPointer(Touch(engine::PointerPhase::Up, 200, 450));
    EXPECT_EQ(joystick.Background().anchoredPosition, (Vector2{100, 100}));
    EXPECT_EQ(touch.GetDirection(), (Vector2{0, 0}));
}

}  // namespace
