/*
 * Builds the shop's object tree in code and registers that builder under the dialog's
 * TemplatePath. The builder makes the window, the balance bars, the close button and the tab
 * buttons, then one content object per tab with its cards and its layer component. The ShopDialog
 * component is added last, because its SetTemplate takes references to the parts made before it.
 * Offers, prices and tab types are not set here; the layers' Fill and the dialog's Awake supply
 * them.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "presentation/UiArt.h"
#include "presentation/dialogs/DialogTemplates.h"
#include "screens/dialogs/common/DialogLayout.h"
#include "screens/hud/BalanceBar.h"
#include "screens/hud/BalanceBarTemplate.h"
#include "screens/hud/HudArt.h"
#include "screens/shop/ItemShopTab.h"
#include "screens/shop/ShopDialog.h"
#include "screens/shop/ShopItems.h"
#include "screens/shop/ShopLayers.h"

namespace App {
namespace {

namespace L = DialogLayout;
using engine::RectDef;

const engine::Color CardColor = engine::Color::FromBytes(40, 46, 58);

std::vector<engine::Sprite> Sprites(std::initializer_list<const char*> names) {
    std::vector<engine::Sprite> sprites;
    // A name without art is left out, which moves the later sprites down: without "coins_2", index
    // 1 would give "coins_3".
    for (const char* name : names)
        if (const engine::Sprite* sprite = HudArt::Find(name)) sprites.push_back(*sprite);
    return sprites;
}

engine::Vector2 CardAt(int index) {
    // Three columns, two rows. Index 0 lies at (-350, 10), index 4 at (0, -200) and index 5 at
    // (350, -200). There is no third row: index 6 would land on the place of index 3.
    return {-350.0f + 350.0f * static_cast<float>(index % 3), index < 3 ? 10.0f : -200.0f};
}

BoosterShopItem& BoosterCard(engine::Transform& parent, int index) {
    // Each card gets the whole table, since its type is not known yet; BoosterShopLayer::Fill sets
    // it later and the card then picks its icon.
    static constexpr std::array<std::pair<BoosterType, const char*>, 6> icons = {
        {{BoosterType::Heart, "heart"},
         {BoosterType::Shield, "shield"},
         {BoosterType::Bomb, "bomb"},
         {BoosterType::Fire, "fire"},
         {BoosterType::ThroughBomb, "bomb_pass"},
         {BoosterType::ThroughSoftBlock, "block_pass"}}};
    engine::Image& card = Orvane::UiArt::Panel("BoosterItem" + std::to_string(index), parent,
                                               RectDef::At(CardAt(index), {330.0f, 196.0f}), "panel_dark", CardColor);
    engine::GameObject& object = card.GetGameObject();
    engine::Transform& t = object.GetTransform();
    ShopItemParts parts;
    parts.icon =
        &engine::UIBuilder::Panel("Icon", t, RectDef::At({-100.0f, 30.0f}, {96.0f, 96.0f}), engine::Color::White());
    parts.icon->SetRaycastTarget(false);
    parts.amountText = &L::Text("Amount", t, RectDef::At({-64.0f, -12.0f}, {70.0f, 40.0f}), "", 30.0f, L::GoldColor);
    parts.description = &L::Text("Description", t, RectDef::At({60.0f, 34.0f}, {200.0f, 80.0f}), "", 26.0f);
    engine::Button& buy = L::Button("BoosterBuyButton" + std::to_string(index), t,
                                    RectDef::At({-78.0f, -58.0f}, {150.0f, 62.0f}), "button_gold", "0", 28.0f, "coin");
    // The price has no text of its own: it is written into the buy button's label, where ShowCost
    // replaces the initial "0".
    parts.costText = buy.GetGameObject().GetComponentInChildren<engine::UIText>(true);
    engine::Button& ads = L::Button("BoosterAdsButton" + std::to_string(index), t,
                                    RectDef::At({82.0f, -58.0f}, {150.0f, 62.0f}), "button_green", "FREE", 28.0f, "ad");
    std::vector<BoosterShopItem::IconInfo> infos;
    // A type whose sprite isn't found gets no entry, and ShowIcon then clears the image for it.
    for (const auto& [type, name] : icons)
        if (const engine::Sprite* sprite = HudArt::Find(name)) infos.push_back({type, *sprite});
    auto& item = object.AddComponent<BoosterShopItem>();
    item.SetTemplate(std::move(infos), parts);
    // Each button has its own handler, because a booster card offers two ways to get it; the card
    // itself is not pressable.
    L::Bind(buy, item, &BoosterShopItem::OnBuyPressed);
    L::Bind(ads, item, &BoosterShopItem::OnWatchAdsPressed);
    return item;
}

// A pack card pressed as a whole: its icon, "x{n}", and a price (currency icon and cost) or "FREE".
template <class Item>
Item& CurrencyCard(const std::string& name, engine::Transform& parent, int index, const char* priceIcon,
                   std::vector<engine::Sprite> icons) {
    engine::Image& card =
        Orvane::UiArt::Panel(name, parent, RectDef::At(CardAt(index), {330.0f, 196.0f}), "panel_dark", CardColor);
    engine::GameObject& object = card.GetGameObject();
    engine::Transform& t = object.GetTransform();
    ShopItemParts parts;
    parts.icon =
        &engine::UIBuilder::Panel("Icon", t, RectDef::At({-90.0f, 28.0f}, {100.0f, 100.0f}), engine::Color::White());
    // The images on the card take no pointer hits, so a press on them is left to the button that
    // covers the whole card.
    parts.icon->SetRaycastTarget(false);
    parts.amountText = &L::Text("Amount", t, RectDef::At({60.0f, 34.0f}, {190.0f, 56.0f}), "", 38.0f, L::GoldColor);
    // The price layer and the free layer below have the same position and size; ShowFree shows one
    // and hides the other.
    engine::Image& cost = Orvane::UiArt::Panel("CostLayer", t, RectDef::At({0.0f, -58.0f}, {220.0f, 60.0f}),
                                               "button_gold", engine::Color::FromBytes(226, 172, 64));
    cost.SetRaycastTarget(false);
    HudArt::Icon("Icon", cost.GetGameObject().GetTransform(),
                 {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {12.0f, 0.0f}, {40.0f, 40.0f}}, priceIcon, L::GoldColor)
        .SetRaycastTarget(false);
    parts.costText =
        &L::Text("Cost", cost.GetGameObject().GetTransform(), RectDef::At({20.0f, 0.0f}, {150.0f, 50.0f}), "", 30.0f);
    // Keeps the object, not the image, so that switching the layer also switches the currency icon
    // and the cost text inside it.
    parts.costLayer = &cost.GetGameObject();
    engine::Image& free = Orvane::UiArt::Panel("FreeLayer", t, RectDef::At({0.0f, -58.0f}, {220.0f, 60.0f}),
                                               "button_green", engine::Color::FromBytes(78, 170, 84));
    free.SetRaycastTarget(false);
    HudArt::Icon("Icon", free.GetGameObject().GetTransform(),
                 {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {12.0f, 0.0f}, {40.0f, 40.0f}}, "ad")
        .SetRaycastTarget(false);
    // This label is not handed to the card, since its text stays the same.
    L::Text("Free", free.GetGameObject().GetTransform(), RectDef::At({20.0f, 0.0f}, {150.0f, 50.0f}), "FREE", 30.0f);
    parts.freeLayer = &free.GetGameObject();
    // Matches the card's initial _isFree of false. The card's Awake doesn't set the layers, so
    // without this line both would be visible until SetIsFree applies a value.
    free.GetGameObject().SetActive(false);
    engine::Button& button = object.AddComponent<engine::Button>();
    auto& item = object.AddComponent<Item>();
    item.SetTemplate(std::move(icons), parts);
    // OnPressed belongs to the base class; the cast makes the receiver the same type as the
    // method's class for both gold and gem cards.
    L::Bind(button, static_cast<CurrencyShopItem&>(item), &CurrencyShopItem::OnPressed);
    return item;
}

}  // namespace

void ShopDialog::RegisterTemplate() {
    Orvane::DialogTemplates::Register<ShopDialog>(std::string(TemplatePath), [](engine::GameObject& root) {
        L::Root(root);
        engine::GameObject& layer = L::Window(root, {1120.0f, 660.0f}, "SHOP");
        engine::Transform& t = layer.GetTransform();
        GoldBar& goldBar =
            BalanceBarTemplate::Add<GoldBar>("GoldBar", t, RectDef::At({-400.0f, 230.0f}, {250.0f, 60.0f}), "coin");
        GemBar& gemBar =
            BalanceBarTemplate::Add<GemBar>("GemBar", t, RectDef::At({400.0f, 230.0f}, {250.0f, 60.0f}), "gem");
        engine::Button& close = L::IconButton(
            "ShopCloseButton", t, {{1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-18.0f, -18.0f}, {68.0f, 68.0f}},
            "button_red", "close");

        std::vector<engine::Ref<ItemShopTab>> tabs;
        // The tabs stand at x = -350, 0 and 350, above the three card columns. They are told apart
        // only by their order here, from which the dialog's Awake gives them their types.
        for (int i = 0; i < 3; ++i) {
            engine::Image& back = Orvane::UiArt::Panel("Tab" + std::to_string(i), t,
                                                       RectDef::At({-350.0f + 350.0f * i, 150.0f}, {320.0f, 66.0f}),
                                                       "panel_dark", CardColor);
            engine::Transform& bt = back.GetGameObject().GetTransform();
            engine::Image& highlight = Orvane::UiArt::Panel("Highlight", bt, RectDef::Fill(), "button_blue",
                                                            engine::Color::FromBytes(70, 128, 210));
            // The highlight covers the whole tab, so it must let presses through to the button on
            // the panel behind it.
            highlight.SetRaycastTarget(false);
            engine::UIText& label = L::Text("Label", bt, RectDef::Fill(6.0f), "", 30.0f);
            engine::Button& button = back.GetGameObject().AddComponent<engine::Button>();
            auto& tab = back.GetGameObject().AddComponent<ItemShopTab>();
            tab.SetTemplate(highlight, label);
            L::Bind(button, tab, &ItemShopTab::OnPressed);
            tabs.emplace_back(tab);
        }

        auto content = [&t](const char* name) -> engine::GameObject& {
            // As large as the window and centred in it, so the positions from CardAt count from
            // the window's centre in each tab.
            engine::GameObject& object =
                engine::UIBuilder::Object(name, t, RectDef::At({0.0f, 0.0f}, {1120.0f, 660.0f}));
            // Contents start hidden until ShowTab activates one. By then SetItems has run, so the
            // first OnEnable finds its cards in place.
            object.SetActive(false);
            return object;
        };
        engine::GameObject& gemObject = content("GemContent");
        // Index 1 puts the single card in the middle of the top row, at (0, 10).
        auto& gemFree =
            CurrencyCard<GemShopItem>("GemFreeItem", gemObject.GetTransform(), 1, "gem", Sprites({"gems_1"}));
        auto& gemLayer = gemObject.AddComponent<GemShopLayer>();
        gemLayer.SetItems(gemFree);

        engine::GameObject& goldObject = content("GoldContent");
        std::vector<engine::Ref<GoldShopItem>> packs;
        // Each gold card gets its own copy of the full list and picks by index: Fill gives pack
        // card i the icon i, while the free card stays at index 0.
        const auto coinIcons = Sprites({"coins_1", "coins_2", "coins_3", "coins_4", "coins_5"});
        // GoldShopLayer::Fill throws with fewer than five packs. They take places 0 to 4, which
        // leaves place 5, bottom right, for the free card.
        for (int i = 0; i < 5; ++i)
            packs.emplace_back(CurrencyCard<GoldShopItem>("GoldItem" + std::to_string(i), goldObject.GetTransform(), i,
                                                          "gem", coinIcons));
        auto& goldFree = CurrencyCard<GoldShopItem>("GoldFreeItem", goldObject.GetTransform(), 5, "gem", coinIcons);
        auto& goldLayer = goldObject.AddComponent<GoldShopLayer>();
        goldLayer.SetItems(std::move(packs), goldFree);

        engine::GameObject& boosterObject = content("BoosterContent");
        std::vector<engine::Ref<BoosterShopItem>> boosters;
        // One card for each entry of BoosterShopLayer::Offers, in the same order; a shorter list
        // makes Fill throw.
        for (int i = 0; i < 6; ++i) boosters.emplace_back(BoosterCard(boosterObject.GetTransform(), i));
        auto& boosterLayer = boosterObject.AddComponent<BoosterShopLayer>();
        boosterLayer.SetItems(std::move(boosters));

        auto& dialog = root.AddComponent<ShopDialog>();
        // The layers must be listed as gem, gold, booster, the order in which Awake assigns the
        // tab types. With two of them swapped, a tab would open the other's content.
        dialog.SetTemplate(
            *layer.GetComponent<engine::RectTransform>(), std::move(tabs),
            {engine::Ref<ShopLayer>(gemLayer), engine::Ref<ShopLayer>(goldLayer), engine::Ref<ShopLayer>(boosterLayer)},
            goldBar, gemBar);
        // Bound here, not where the button is made, because the handler needs the dialog
        // component, which exists only now.
        L::Bind(close, dialog, &ShopDialog::OnBtnMenuClicked);
    });
}

}  // namespace App
