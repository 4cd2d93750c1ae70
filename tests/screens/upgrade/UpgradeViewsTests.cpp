/*
 * Checks the upgrade row, the stat lines and the hero panel against a small set of tuning values.
 * A test builds the views by hand from game objects, hands them the values from Tuning and an
 * upgrade whose level it controls, then reads the texts, the bar and the visibility. The row shows
 * the gain of one level alone, while a stat line shows the base value plus all gains up to its
 * level. Timers advance only through frames the test runs, so Seconds decides when a value hides.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/IUpgradeManager.h"
#include "gameplay/config/DefaultConfigManager.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"
#include "screens/upgrade/LayerInfoUpgrade.h"
#include "screens/upgrade/UpgradeInfoItem.h"
#include "screens/upgrade/UpgradeItemHelper.h"
#include "support/ProcessState.h"

namespace {

using App::UpgradeInfoItem;
using App::UpgradeItemHelper;

// An upgrade whose level the test sets; level changes reach the item's observers.
class FakeUpgradeItem final : public Orvane::IUpgradeItem, public Orvane::ObserverManager<Orvane::StoreItemObserver> {
public:
    // The level is stored as given, even above maxLevel, so that the row's own clamping can be
    // tested.
    FakeUpgradeItem(std::string base, int level, int maxLevel)
        : base(std::move(base)), level(level), maxLevel(maxLevel) {}

    void SetLevel(int value) {
        // Stored before the dispatch, because an observer may read Level() from inside its
        // callback.
        level = value;
        Orvane::UpgradeItemExtensions::DispatchEvent(*this, [](const Orvane::UpgradeItemObserver& o) {
            // Observers may leave this callback unset, and calling an empty std::function would
            // throw.
            if (o.OnLevelChanged) o.OnLevelChanged();
        });
    }

    // The base upgrade_hp_char_01 gets the id upgrade_hp_char_01_upgrade; BaseId gives it back
    // without the suffix.
    [[nodiscard]] std::string Id() const override { return base + "_upgrade"; }
    [[nodiscard]] std::string Name() const override { return base; }
    [[nodiscard]] std::string Description() const override { return {}; }
    [[nodiscard]] Orvane::ItemBundles Costs() const override { return {}; }
    [[nodiscard]] Orvane::ItemBundles Gains() const override { return {}; }
    [[nodiscard]] std::int32_t Balance() const override { return level; }
    Orvane::PurchaseResult Purchase() override { return {}; }
    [[nodiscard]] Orvane::ItemBundles GetAllCosts() const override { return {}; }
    [[nodiscard]] Orvane::ItemBundles GetAllGains() const override { return {}; }
    [[nodiscard]] std::string BaseId() const override { return base; }
    [[nodiscard]] std::int32_t Level() const override { return level; }
    [[nodiscard]] std::int32_t MaxLevel() const override { return maxLevel; }
    Orvane::PurchaseResult Upgrade() override { return {}; }

    std::string base;
    int level;
    int maxLevel;
};

// Gains are indexed by level, starting at 0. The health gains 2, 3 and 5 all differ, so a wrong
// index shows up in the text. Health at level 2 adds up to 3 + 2 + 3 + 5 = 13, attack to 1 + 1 + 1
// + 4 = 7. No speed gains are set.
std::shared_ptr<App::DefaultConfigManager> Tuning() {
    App::DefaultConfigManager::Fields fields;
    fields.initialHeart = 3;
    fields.initialDamage = 1;
    fields.upgradeHpGains = {2, 3, 5};
    fields.upgradeAttackGains = {1, 1, 4};
    return std::make_shared<App::DefaultConfigManager>(fields);
}

class UpgradeViewsTest : public testsupport::ProcessTest {
protected:
    // Builds a new row on each call and points bar and value at its parts, so the pointers follow
    // the newest row only. The tuning is set before a test passes an item to UpdateItem.
    UpgradeItemHelper& Row() {
        engine::GameObject& root = engine::GameObject::Create("UpgradeRow");
        bar = &engine::GameObject::Create("Bar", &root.GetTransform()).AddComponent<engine::Image>();
        value = &engine::GameObject::Create("Value", &root.GetTransform()).AddComponent<engine::UIText>();
        auto& row = root.AddComponent<UpgradeItemHelper>();
        // The first two parts are left null; these tests check only the bar and the value text.
        row.SetParts({nullptr, nullptr, bar, value});
        row.SetConfigManager(Tuning());
        return row;
    }
    static void Seconds(float seconds) {
        // Steps of a quarter second: 1.75 takes seven frames. The small margin keeps rounding from
        // adding a frame, and a time between two steps is rounded up.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.25f) engine::FrameLoop::RunFrame(0.25f);
    }
    [[nodiscard]] bool ValueShown() const { return value->GetGameObject().ActiveSelf(); }

    engine::Image* bar = nullptr;
    engine::UIText* value = nullptr;
};

TEST_F(UpgradeViewsTest, ARowShowsTheGainOfItsCurrentLevelAndFollowsTheItem) {
    const struct {
        const char* base;
        int level;
        int maxLevel;
        const char* text;
        float fill;
        bool shown;
    } rows[] = {
        {"upgrade_hp_char_01", 2, 3, "+5", 2.0f / 3.0f, true},  // the gain of that level alone
        {"upgrade_damage_char_01", 1, 3, "+1", 1.0f / 3.0f, true},
        {"upgrade_speed_char_01", 3, 3, "+1", 1.0f, true},
        {"upgrade_hp_char_01", 0, 3, "+2", 0.0f, false},  // level 0 hides the value at once
        {"upgrade_hp_char_01", 9, 2, "+5", 1.0f, true},   // clamped to the maximum
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(std::string(c.base) + " " + std::to_string(c.level));
        // Each case starts from reset state, and Row() then replaces the bar and value pointers of
        // the case before.
        testsupport::ResetProcessState();
        auto& row = Row();
        row.UpdateItem(std::make_shared<FakeUpgradeItem>(c.base, c.level, c.maxLevel));
        EXPECT_EQ(value->Text(), c.text);
        EXPECT_FLOAT_EQ(bar->FillAmount(), c.fill);
        EXPECT_EQ(ValueShown(), c.shown);
    }

    testsupport::ResetProcessState();
    auto& row = Row();
    auto item = std::make_shared<FakeUpgradeItem>("upgrade_hp_char_01", 0, 3);
    row.UpdateItem(item);
    // No call on the row itself: the new level arrives through the observer. Level 1 has the gain
    // 3, and the value hidden at level 0 comes back.
    item->SetLevel(1);
    EXPECT_EQ(row.CurLevel(), 1);
    EXPECT_EQ(value->Text(), "+3");
    EXPECT_TRUE(ValueShown());

    // Another item ends the registration on the first.
    auto other = std::make_shared<FakeUpgradeItem>("upgrade_speed_char_01", 1, 2);
    row.UpdateItem(other);
    // The first item still changes, but the row has to stay at the second item's level 1 of 2.
    item->SetLevel(3);
    EXPECT_EQ(row.MaxLevel(), 2);
    EXPECT_EQ(row.CurLevel(), 1);
}

// With a maximum of 0 the fill cannot be level divided by maximum; it has to be 0, and a level of
// 5 is clamped to 0.
TEST_F(UpgradeViewsTest, AnUpgradeWithoutLevelsShowsAnEmptyBar) {
    auto& row = Row();
    row.UpdateItem(std::make_shared<FakeUpgradeItem>("upgrade_hp_char_01", 0, 0));
    EXPECT_EQ(bar->FillAmount(), 0.0f);
    row.SetCurLevel(5);
    EXPECT_EQ(row.CurLevel(), 0);
    EXPECT_EQ(bar->FillAmount(), 0.0f);
}

// Timeline: the refresh at 0 s would hide the value at 3 s, but the one at 2 s moves that to 5 s.
// The value is therefore still shown at 3.5 s and hidden at 5.25 s.
TEST_F(UpgradeViewsTest, TheValueHidesThreeSecondsAfterTheNewestRefresh) {
    auto& row = Row();
    row.UpdateItem(std::make_shared<FakeUpgradeItem>("upgrade_hp_char_01", 1, 3));
    Seconds(2.0f);
    row.SetValueUpgrade(7.0f);  // a newer refresh: the first timer must not hide it
    EXPECT_EQ(value->Text(), "+7");
    Seconds(1.5f);
    EXPECT_TRUE(ValueShown());
    Seconds(1.75f);
    EXPECT_FALSE(ValueShown());

    // A row destroyed before its timer ends is left alone.
    row.SetCurLevel(2);
    engine::Destroy(row.GetGameObject());
    // Runs past the three seconds of the timer that SetCurLevel started, with the row already
    // gone.
    Seconds(3.5f);
}

TEST_F(UpgradeViewsTest, StatLinesAndThePanelShowTheHeroAtALevel) {
    engine::GameObject& root = engine::GameObject::Create("Panel");
    root.SetActive(false);  // built as a template is: the parts first, then created
    std::vector<engine::Ref<UpgradeInfoItem>> rows;
    std::vector<engine::UIText*> texts;
    // Damage comes first, so texts[0] is the attack line and texts[1] the health line in the
    // checks below.
    for (const char* id : {"upgrade_damage_char_01", "upgrade_hp_char_01"}) {
        engine::GameObject& line = engine::GameObject::Create(id, &root.GetTransform());
        auto& text = engine::GameObject::Create("Text", &line.GetTransform()).AddComponent<engine::UIText>();
        auto& item = line.AddComponent<UpgradeInfoItem>();
        item.SetParts(nullptr, &text);
        // Each line gets both kinds, and the id set next picks the one it shows.
        item.SetTypeAndInfos({{UpgradeInfoItem::Type::Heart, {}}, {UpgradeInfoItem::Type::Damage, {}}});
        item.SetItemId(id);
        rows.emplace_back(item);
        texts.push_back(&text);
    }
    auto& level = engine::GameObject::Create("Level", &root.GetTransform()).AddComponent<engine::UIText>();
    auto& panel = root.AddComponent<App::LayerInfoUpgrade>();
    panel.SetParts(rows, &level);
    panel.SetConfigManager(Tuning());
    // Activated only after the parts and the tuning are in place, so the first refresh has all it
    // reads.
    root.SetActive(true);
    EXPECT_EQ(texts[1]->Text(), "Health: 5");  // base 3 plus the gain of level 0
    EXPECT_EQ(texts[0]->Text(), "Attack: 2");

    panel.SetIsNextLevel(true);
    // Levels count from 0 but are shown from 1, so level 2 reads "Level 3". The next-level switch
    // adds the green colour, and the sums take in all three gains.
    panel.SetLevel(2);
    EXPECT_EQ(texts[1]->Text(), "Health: <color=green>13</color>");
    EXPECT_EQ(texts[0]->Text(), "Attack: <color=green>7</color>");
    EXPECT_EQ(level.Text(), "Level 3");

    // An id outside the three upgrades is refused.
    EXPECT_THROW(rows[0]->SetItemId("upgrade_luck"), std::out_of_range);
    EXPECT_THROW(rows[0]->SetItemId("upgrade_speed_char_01"), std::out_of_range);  // no speed icon here
}

}  // namespace
