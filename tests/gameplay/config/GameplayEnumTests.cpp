// Enumeration values are part of level maps, saved records and designer assets: each is pinned
// here by value and by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/contracts/BombSkin.h"
#include "gameplay/contracts/BoosterType.h"
#include "gameplay/contracts/ButtonControllerType.h"
#include "gameplay/contracts/CharacterDialog.h"
#include "gameplay/contracts/CharacterSkin.h"
#include "gameplay/contracts/ILevelService.h"
#include "gameplay/enemies/MonsterSkin.h"
#include "gameplay/hero/CharacterStats.h"
#include "gameplay/level/CompleteReason.h"
#include "gameplay/level/FailureReason.h"
#include "gameplay/world/IBulletConfig.h"
#include "gameplay/world/TileType.h"
#include "presentation/audio/Audio.h"

namespace App {
namespace {

// One expected entry of a name table. ExpectTable looks up each row separately, so rows may stand
// in another order than the table.
struct Row {
    std::string name;
    std::int32_t value;
};

// Checks value, name and parse of every row, and that the enumeration has no other value.
template <class E, class Table>
void ExpectTable(const Table& table, const std::vector<Row>& rows) {
    // Without the size check the loop would still pass when the table holds an entry that has no
    // row. ASSERT_EQ leaves only this function, so a mismatch in one table does not keep the
    // calling test from checking the next ones.
    ASSERT_EQ(table.size(), rows.size());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The parse must be asserted before the value is compared: parsed starts as zero, so for a
        // row such as {"Killed", 0} a failed parse that wrote nothing would otherwise look like a
        // match.
        E parsed{};
        ASSERT_TRUE(TryParse(row.name, parsed));
        EXPECT_EQ(static_cast<std::int32_t>(parsed), row.value);
        // This direction starts from the number and not from parsed, so a wrong parse and a wrong
        // print cannot cancel each other out.
        EXPECT_EQ(ToString(static_cast<E>(row.value)), row.name);
        EXPECT_TRUE(IsDefined(static_cast<E>(row.value)));
    }
}

// Builds rows whose name carries its own value in plain decimal without padding: prefix "BG_" with
// 13 gives {"BG_13", 13}. It suits only names that follow this pattern; others are written out by
// hand.
std::vector<Row> Numbered(const std::string& prefix, std::vector<int> values) {
    std::vector<Row> rows;
    for (int v : values) {
        rows.push_back({prefix + std::to_string(v), v});
    }
    return rows;
}

// Both ends are included, so Range(0, 13) yields 14 values. A from greater than to yields an empty
// list.
std::vector<int> Range(int from, int to) {
    std::vector<int> values;
    for (int v = from; v <= to; ++v) {
        values.push_back(v);
    }
    return values;
}

TEST(GameplayEnumTest, SmallEnumerationsHaveTheirExactValuesAndNames) {
    ExpectTable<CompleteReason>(CompleteReasonNames, {{"EnterDoor", 0}, {"KillAllMonsters", 1}});
    ExpectTable<FailureReason>(FailureReasonNames, {{"Killed", 0}, {"TimeOut", 1}});
    ExpectTable<CharacterStats>(CharacterStatsNames, {{"Speed", 0}, {"Damage", 1}});
    ExpectTable<MonsterSkin>(MonsterSkinNames, {{"Grey", 0}, {"Orange", 1}, {"Pink", 2}, {"Red", 3}, {"WineRed", 4}});
    ExpectTable<IBulletConfig::BulletSkin>(BulletSkinNames, {{"AllyGreen", 0},
                                                             {"AllyYellow", 1},
                                                             {"AllyViolet", 2},
                                                             {"FoeGrey", 3},
                                                             {"FoeOrange", 4},
                                                             {"FoePink", 5},
                                                             {"FoeRed", 6},
                                                             {"FoeWineRed", 7}});
    ExpectTable<BoosterType>(BoosterTypeNames, {{"Fire", 0},
                                                {"Bomb", 1},
                                                {"Skate", 2},
                                                {"Heart", 3},
                                                {"Shield", 4},
                                                {"Clock", 5},
                                                {"Skull", 6},
                                                {"MegaSpeed", 7},
                                                {"Slow", 8},
                                                {"Dizzy", 9},
                                                {"Exhausted", 10},
                                                {"Kick", 11},
                                                {"ThroughSoftBlock", 12},
                                                {"ThroughBomb", 13},
                                                {"MegaHeart", 14},
                                                {"Egg", 15},
                                                {"Damage", 16},
                                                {"UpgradePiece", 17}});
    ExpectTable<CharacterSkin>(
        CharacterSkinNames,
        {{"Zoro", 0}, {"Helmer", 1}, {"Serena", 2}, {"Artemis", 3}, {"Louisa", 4}, {"Oriana", 5}, {"Barnaby", 6}});
    ExpectTable<BombSkin>(BombSkinNames, {{"Default", 0},
                                          {"Skull", 1},
                                          {"Purple", 2},
                                          {"Duck", 3},
                                          {"Pig", 4},
                                          {"Blue", 5},
                                          {"Prismel", 6},
                                          {"Frog", 7}});
    ExpectTable<ButtonControllerType>(ButtonControllerTypeNames,
                                      {{"Fire", 0}, {"Shield", 1}, {"Grenade", 2}, {"ChangeSkin", 3}});
    ExpectTable<CharacterDialog>(CharacterDialogNames,
                                 {{"FindAndDestroyGate", 0}, {"KillAllEnemies", 1}, {"WalkThroughTheGate", 2}});
    // GameMode is checked by the value of Story alone, without a name table.
    EXPECT_EQ(static_cast<int>(ILevelService::GameMode::Story), 0);
}

// The values form two runs, sounds 0 to 11 and music 100 to 104. A new sound or track needs a row
// here, or the size check in ExpectTable fails.
TEST(GameplayEnumTest, AudioIdsSplitIntoSoundsAndMusic) {
    ExpectTable<Audio>(AudioNames, {{"Click", 0},
                                    {"BulletAlly", 1},
                                    {"BulletFoeBlue", 2},
                                    {"BulletFoeYellow", 3},
                                    {"HitDame", 4},
                                    {"EnemyDie", 5},
                                    {"BlockBreak", 6},
                                    {"BoosterLive", 7},
                                    {"BoosterShoe", 8},
                                    {"OtherBooster", 9},
                                    {"LevelComplete", 10},
                                    {"LevelFail", 11},
                                    {"Menu", 100},
                                    {"Music1", 101},
                                    {"Music2", 102},
                                    {"Music3", 103},
                                    {"Music4", 104}});
    // The four checks sit on the edges of the music run: 11 is the last sound, 100 and 104 are the
    // first and last music ids. 105 has no name and must be refused, so a bare "at least 100" test
    // in IsMusic would fail here.
    EXPECT_FALSE(IsMusic(Audio::LevelFail));
    EXPECT_TRUE(IsMusic(Audio::Menu));
    EXPECT_TRUE(IsMusic(Audio::Music4));
    EXPECT_FALSE(IsMusic(static_cast<Audio>(105)));
}

TEST(GameplayEnumTest, TileTypeHasItsHundredAndTwentyIds) {
    std::vector<Row> rows;
    // Appends to rows through a reference, so the groups below add up in one list before it is
    // compared as a whole.
    auto add = [&](std::vector<Row> more) { rows.insert(rows.end(), more.begin(), more.end()); };
    std::vector<int> bg = Range(0, 13);
    // Backgrounds come in two runs of 14, 0 to 13 and 20 to 33. Of the ids between them only 19 is
    // used, by Blank.
    for (int v : Range(20, 33)) bg.push_back(v);
    add(Numbered("BG_", bg));
    add({{"Blank", 19}});
    std::vector<int> soft = Range(40, 49);
    for (int v : Range(60, 69)) soft.push_back(v);
    add(Numbered("SoftBlock_", soft));
    add(Numbered("HardBlock_", {80, 81, 82, 83, 100, 101, 102, 103}));
    // 180 stands first here, ahead of the lower ids; the order has no effect on the result.
    std::vector<int> house = {180, 120, 121, 122, 123, 140, 141, 142, 143, 160, 161, 162, 163, 181, 182, 183};
    add(Numbered("House_", house));
    std::vector<int> fg = Range(130, 139);
    for (int v : Range(150, 159)) fg.push_back(v);
    add(Numbered("FG_", fg));
    add({{"CharacterSpawn", 220},
         {"CharacterEmpty_200", 200},
         {"CharacterEmpty_201", 201},
         {"CharacterEmpty_221", 221}});
    // These five even ids have names without a number, so Numbered cannot build them. The other
    // tank ids below carry their value in the name, for example Tank_Red_301 right after Tank_Red
    // at 300.
    add({{"Tank_Red", 300}, {"Tank_Grey", 302}, {"Tank_Pink", 304}, {"Tank_Orange", 306}, {"Tank_Wine", 308}});
    add({{"Tank_Red_280", 280},
         {"Tank_Red_281", 281},
         {"Tank_Grey_282", 282},
         {"Tank_Grey_283", 283},
         {"Tank_Pink_284", 284},
         {"Tank_Pink_285", 285},
         {"Tank_Orange_286", 286},
         {"Tank_Orange_287", 287},
         {"Tank_Wine_288", 288},
         {"Tank_Wine_289", 289},
         {"Tank_Red_301", 301},
         {"Tank_Grey_303", 303},
         {"Tank_Pink_305", 305},
         {"Tank_Orange_307", 307},
         {"Tank_Wine_309", 309}});
    add({{"Water_365", 365}, {"Bomb", 310}, {"Booster", 311}});
    // Checks the list itself before it is used: 28 backgrounds, 1 blank, 20 soft blocks, 8 hard
    // blocks, 16 houses, 20 foregrounds, 4 character tiles, 20 tanks and 3 others make 120.
    // Without the fixed number, a tile dropped from both the table and this list would go
    // unnoticed.
    ASSERT_EQ(rows.size(), 120u);
    ExpectTable<TileType>(TileTypeNames, rows);
}

TEST(GameplayEnumTest, NameTablesRefuseUnknownNamesAndPrintStrayValuesAsNumbers) {
    // The start value differs from the one that "killallmonsters" would give if case were ignored,
    // so the later check would also show a parse that reports failure but still writes its result.
    CompleteReason reason = CompleteReason::EnterDoor;
    EXPECT_FALSE(TryParse("killallmonsters", reason));  // names are case-sensitive
    EXPECT_FALSE(TryParse("", reason));
    EXPECT_EQ(reason, CompleteReason::EnterDoor);  // untouched on failure
    EXPECT_EQ(ToString(CompleteReason::KillAllMonsters), "KillAllMonsters");
    EXPECT_EQ(ToString(FailureReason::TimeOut), "TimeOut");
    // 7 lies outside the two named values, so ToString falls back to the decimal number instead of
    // throwing or returning an empty text. The -1 below shows that the sign is kept.
    EXPECT_EQ(ToString(static_cast<FailureReason>(7)), "7");
    EXPECT_FALSE(IsDefined(static_cast<TileType>(14)));  // a gap between BG_13 and Blank
    EXPECT_EQ(ToString(static_cast<BoosterType>(-1)), "-1");
}

}  // namespace
}  // namespace App
