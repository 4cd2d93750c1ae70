/*
 * Checks the HUD widgets and the text formatters beside them against a live store service, canvas
 * and skeleton. Each widget is wired while its object is inactive and then activated, after which
 * a test changes the store or calls setters and compares the widget's state with the text, sprite
 * or skeleton it drives. Counting and animation advance when the fixture runs frames, so a test
 * must run some before it reads a moving value. The character tests share one graphic pointer,
 * which is filled when the preview is built. The formatter checks are plain function calls and
 * need no fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "economy/IStoreManager.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/Console.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIText.h"
#include "presentation/skeletal/SkeletonGraphic.h"
#include "screens/hud/BalanceBar.h"
#include "screens/hud/ButtonControllerView.h"
#include "screens/hud/CharacterView.h"
#include "screens/hud/TextFormatters.h"
#include "screens/support/ScreensFixture.h"

namespace {

using namespace ScreensTests;

class HudWidgets : public ScreensFixture {
protected:
    // A widget the way a template builds it: fields set while the object is inactive, so the
    // creation-time set-up sees them.
    template <class T, class Wire>
    T& Build(const std::string& name, Wire wire) {
        engine::GameObject& object =
            engine::UIBuilder::Object(name, canvas->GetTransform(), engine::RectDef::At({0, 0}, {200, 80}));
        // The object has to be inactive before the component is added. Otherwise the widget's
        // set-up could run before wire has handed over its texts, images and type.
        object.SetActive(false);
        T& widget = object.AddComponent<T>();
        wire(object, widget);
        object.SetActive(true);
        return widget;
    }
};

TEST_F(HudWidgets, TheGoldBarCountsToANewBalanceAndRestartsFromTheShownNumber) {
    auto store = Service<Orvane::IStoreManager>();
    // AddBalance takes a difference, so adding 100 minus the current balance gives exactly 100
    // whatever the store held before.
    store->AddBalance("gold", 100 - store->GetBalance("gold"));
    engine::UIText* text = nullptr;
    auto& bar = Build<App::GoldBar>("GoldBar", [&](engine::GameObject& object, App::GoldBar& b) {
        text = &engine::UIBuilder::Label("Amount", object.GetTransform(), engine::RectDef::Fill(), "", 30.0f);
        b.SetAmountText(*text);
    });
    // No frame is run after the build, so the opening balance has to appear at activation and not
    // be counted up to.
    EXPECT_EQ(text->Text(), "100");

    // The target is now 100 + 500 = 600. Thirty frames must leave the count strictly between the
    // two ends, which the checks after the loop rely on.
    store->AddBalance("gold", 500);
    std::set<int> seen;
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        seen.insert(bar.Amount());
        EXPECT_EQ(text->Text(), std::to_string(bar.Amount()));
    }
    const int halfway = bar.Amount();
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 600);
    EXPECT_GT(seen.size(), 5u) << "counts through intermediate values";

    // A second change half-way: the count starts again from the number shown, towards 700.
    store->AddBalance("gold", 100);
    RunFrames(1);
    // One frame after the second change the number may not drop below the one last shown; a count
    // begun again from 100 would.
    EXPECT_GE(bar.Amount(), halfway);
    EXPECT_LT(bar.Amount(), 700);
    // Long enough for the restarted count to end, so the amount must land exactly on 600 + 100 =
    // 700.
    RunSeconds(1.1f);
    EXPECT_EQ(bar.Amount(), 700);
    EXPECT_EQ(text->Text(), "700");
}

TEST_F(HudWidgets, BalanceBarsIgnoreOtherItems) {
    auto store = Service<Orvane::IStoreManager>();
    // Neither bar gets a text here, so the test reads Amount() alone.
    auto& gold = Build<App::GoldBar>("GoldBar", [](engine::GameObject&, App::GoldBar&) {});
    auto& gems = Build<App::GemBar>("GemBar", [](engine::GameObject&, App::GemBar&) {});
    // The starting amounts are read, not assumed, so the test holds for any opening balance.
    const int goldShown = gold.Amount();
    const int gemsShown = gems.Amount();
    store->AddBalance("gem", 7);
    store->AddBalance("skin_hero_1", 1);
    // The wait lets a count that was wrongly started show itself. The skin belongs to neither bar,
    // so just the 7 gems may appear.
    RunSeconds(1.2f);
    EXPECT_EQ(gold.Amount(), goldShown);
    EXPECT_EQ(gems.Amount(), gemsShown + 7);
    int pressed = 0;
    gold.PlusPressedCallback = [&] { ++pressed; };
    gold.OnPlusButtonPressed();
    EXPECT_EQ(pressed, 1);
}

TEST_F(HudWidgets, AControlButtonShowsItsStockAndLatchesPresses) {
    engine::Sprite icons[4];
    for (int i = 0; i < 4; ++i) icons[i].name = "icon" + std::to_string(i);
    engine::Sprite full, empty;
    full.name = "full";
    empty.name = "empty";
    engine::UIText* count = nullptr;
    engine::Image* background = nullptr;
    engine::Image* icon = nullptr;
    // Both buttons are built with this one lambda, and each run overwrites background, icon and
    // count. After the fire button is built, these pointers refer to its parts and no longer to
    // the shield's.
    auto wire = [&](engine::GameObject& object, App::ButtonControllerView& view) {
        background =
            &engine::UIBuilder::Panel("Bg", object.GetTransform(), engine::RectDef::Fill(), engine::Color::White());
        icon =
            &engine::UIBuilder::Panel("Icon", object.GetTransform(), engine::RectDef::Fill(), engine::Color::White());
        count = &engine::UIBuilder::Label("Count", object.GetTransform(), engine::RectDef::Fill(), "", 20.0f);
        view.SetSprites({icons[0], icons[1], icons[2], icons[3]});
        view.SetImage(*icon);
        view.SetCountText(*count);
        view.SetBackground(*background, {full, empty});
        view.SetType(App::ButtonControllerType::Shield);
    };
    auto& shield = Build<App::ButtonControllerView>("ShieldButton", wire);
    // The Shield type selects the second of the four sprites, icons[1].
    EXPECT_EQ(icon->GetSprite()->name, "icon1");

    shield.SetIsCounterVisible(true);
    shield.SetCount(0);
    EXPECT_FALSE(shield.GetGameObject().ActiveSelf()) << "an empty stock hides the button";
    EXPECT_EQ(background->GetSprite()->name, "empty");
    // Stock coming back must undo both effects of zero: the object is active again and the
    // background returns to the full sprite.
    shield.SetCount(2);
    EXPECT_TRUE(shield.GetGameObject().ActiveSelf());
    EXPECT_EQ(count->Text(), "x2");
    EXPECT_TRUE(count->Enabled());
    EXPECT_EQ(background->GetSprite()->name, "full");

    // The fire button has no counter: never hidden, its background left alone.
    auto& fire = Build<App::ButtonControllerView>("FireButton", wire);
    // The shared wiring made this a Shield, so the type is changed after activation.
    fire.SetType(App::ButtonControllerType::Fire);
    // With the sprite cleared first, a null sprite after SetCount(0) proves that the count did not
    // touch the background.
    background->ClearSprite();
    fire.SetIsCounterVisible(false);
    fire.SetCount(0);
    EXPECT_TRUE(fire.GetGameObject().ActiveSelf());
    EXPECT_FALSE(count->Enabled());
    EXPECT_EQ(background->GetSprite(), nullptr);

    // Two presses before one read are one action.
    fire.OnPressed();
    fire.OnPressed();
    EXPECT_TRUE(fire.IsPressed());
    // Clearing the flag stands in for the reader. One clear is enough for both presses, because
    // the press is a flag and not a counter.
    fire.SetIsPressed(false);
    EXPECT_FALSE(fire.IsPressed());
}

class CharacterPreview : public HudWidgets {
protected:
    // The preview as the result dialogs build it, over the shipped hero skeleton.
    App::CharacterView& Preview() {
        return Build<App::CharacterView>("CharacterView", [&](engine::GameObject& object, App::CharacterView& view) {
            graphic = &object.AddComponent<Orvane::SkeletonGraphic>();
            graphic->SetSkeletonData(engine::SkeletonData::Load(AssetDir / "skeletons" / "hero_tank.json"));
            view.SetSkeleton(*graphic);
        });
    }
    // With no skin set this returns a placeholder, so a comparison fails with readable text
    // instead of dereferencing null. Preview() must have run first, since graphic is null until
    // then.
    [[nodiscard]] std::string SkinName() const {
        const auto& skin = graphic->GetSkeleton()->GetSkin();
        return skin ? skin->Name() : "(none)";
    }

    Orvane::SkeletonGraphic* graphic = nullptr;
};

TEST_F(CharacterPreview, EachHeroSkinShowsItsNamedSkeletonSkin) {
    const struct {
        App::CharacterSkin skin;
        const char* name;
        const char* sprite;
    } rows[] = {
        {App::CharacterSkin::Artemis, "Skin Red", "tank_hero_Artemis_0"},
        {App::CharacterSkin::Barnaby, "Skin Blue Pink", "tank_hero_Barnaby_0"},
        {App::CharacterSkin::Helmer, "Skin Ninja", "tank_hero_Helmer_0"},
        {App::CharacterSkin::Louisa, "Skin Pink", "tank_hero_Louisa_0"},
        {App::CharacterSkin::Oriana, "Skin Cat", "tank_hero_Oriana_0"},
        {App::CharacterSkin::Serena, "Skin Green", "tank_hero_Serena_0"},
        {App::CharacterSkin::Zoro, "Skin White", "tank_hero_Zoro_0"},
    };
    App::CharacterView& view = Preview();
    EXPECT_EQ(SkinName(), "Skin White") << "the default hero's skin at creation";
    // Capture begins after the preview is built, so the error count covers the skin changes alone.
    engine::ConsoleCapture log;
    for (const auto& row : rows) {
        view.SetSkin(row.skin);
        EXPECT_EQ(view.Skin(), row.skin);
        EXPECT_EQ(SkinName(), row.name);
        const engine::Sprite* sprite = graphic->GetSkeleton()->FindSprite();
        ASSERT_NE(sprite, nullptr) << row.name;
        EXPECT_EQ(sprite->name, row.sprite);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // The gameplay still picks the same looks by the heroes' own names.
    for (const auto& [skin, name] : App::CharacterSkinNames)
        EXPECT_NE(graphic->GetSkeleton()->Data().FindSkin(name), nullptr) << name;
}

TEST_F(CharacterPreview, ASkinOutsideTheTableIsLoggedAndTheShownSkinStays) {
    App::CharacterView& view = Preview();
    view.SetSkin(App::CharacterSkin::Oriana);
    engine::ConsoleCapture log;
    // 42 matches no entry. The error must name the number, and the skeleton must keep the skin set
    // just before, Oriana's.
    view.SetSkin(static_cast<App::CharacterSkin>(42));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "42"));
    EXPECT_EQ(SkinName(), "Skin Cat");
    RunFrames(3);  // and it still draws and steps
}

TEST_F(CharacterPreview, TheResultPicksTheLoopingPoseOnTrackZero) {
    App::CharacterView& view = Preview();
    // The track is fetched anew on each call, because a change of result may put another entry in
    // its place.
    auto track = [&] { return graphic->GetAnimationState()->GetCurrent(0); };
    ASSERT_NE(track(), nullptr);
    EXPECT_EQ(track()->AnimationName(), "Lose");
    EXPECT_TRUE(track()->Loop());

    view.SetIsWin(true);
    EXPECT_TRUE(view.IsWin());
    ASSERT_NE(track(), nullptr);
    EXPECT_EQ(track()->AnimationName(), "Win");
    EXPECT_TRUE(track()->Loop());
    // The graphic steps it: past the clip's length the pose keeps cycling.
    std::set<std::string> frames;
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        frames.insert(graphic->GetSkeleton()->FrameKey());
    }
    // Track time runs on past the clip's length instead of wrapping, so exceeding the duration
    // shows that at least one full cycle has played.
    EXPECT_GT(track()->TrackTime(), track()->Clip().duration);
    EXPECT_EQ(frames, (std::set<std::string>{"0", "1"}));

    view.SetIsWin(false);
    EXPECT_EQ(track()->AnimationName(), "Lose");
}

TEST(HudFormatters, TimeAndColourTexts) {
    // Hours appear only when they are not zero, and whole days are dropped: 3725 s is 1 h 2 min 5
    // s, 90000 s is 25 h and gives 01:00:00, and 86400 s gives 00:00.
    const std::pair<int, const char*> times[] = {
        {0, "00:00"}, {59, "00:59"}, {125, "02:05"}, {3725, "01:02:05"}, {90000, "01:00:00"}, {86400, "00:00"},
    };
    for (const auto& [seconds, text] : times) EXPECT_EQ(App::TimeHelper::GetTimeString(seconds), text) << seconds;

    // Alpha is left out, and channels are cut down, not rounded: 0.5 * 255 = 127.5 becomes 127,
    // which is 7F.
    EXPECT_EQ(App::ColorTypeConverter::ToRGBHex({1.0f, 0.5f, 0.0f, 0.3f}), "#FF7F00");
    // Channels outside 0 to 1 are clamped, so 2.0 gives FF and -1.0 gives 00. 0.0625 * 255 is
    // about 15.9 and gives 0F, where rounding would give 10.
    EXPECT_EQ(App::ColorTypeConverter::ToRGBHex({2.0f, -1.0f, 0.0625f, 1.0f}), "#FF000F");
    EXPECT_EQ(App::ColorTypeConverter::ToByte(1.0f), 255);
}

}  // namespace
