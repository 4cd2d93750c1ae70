/*
 * Builds the level scene in code: a camera, the object that hosts the level, and a canvas with the
 * HUD panels, touch controls, stage banner and pause button. Register puts the two functions it is
 * given into a builder stored under the scene's name, and the builder passes them to Build. Build
 * gathers references to the objects it creates in one LevelSceneParts and hands it to the
 * LevelScene component, so those objects must exist before that component is added.
 */
#include "screens/level/LevelSceneTemplate.h"

#include <string>
#include <utility>

#include "gameplay/level/LevelView.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIText.h"
#include "presentation/UiArt.h"
#include "presentation/widgets/JoystickView.h"
#include "screens/hud/ButtonControllerView.h"
#include "screens/hud/HudArt.h"

namespace App {
namespace {

using engine::Color;
using engine::RectDef;
using engine::UIBuilder;
using engine::Vector2;

// The layout, in the canvas's 1280 x 720 reference units.
constexpr float PanelInset = 16.0f;
constexpr float StatWidth = 236.0f;
constexpr float StatHeight = 96.0f;
constexpr float JoystickSize = 220.0f;
constexpr float JoystickHandle = 90.0f;
constexpr float PauseSize = 84.0f;
// Two buttons side by side take 16 + 118 + 14 + 118 = 266 units from the screen's edge, which fits
// the right-hand panel's starting width of about 280.
constexpr float ControlSize = 118.0f;
constexpr float ControlGap = 14.0f;

const Color Backdrop = Color::FromBytes(24, 26, 30);
const Color PanelColor = Color::FromBytes(34, 40, 50);
const Color CaptionColor = Color::FromBytes(170, 182, 200);
const Color ValueColor = Color::FromBytes(244, 240, 226);

// A card on a side panel: a caption above a large value; answers the value's label.
engine::UIText& StatCard(const std::string& name, engine::Transform& panel, float top, const std::string& caption,
                         const std::string& value) {
    // Anchor and pivot are both at the top centre, so top is the distance from the panel's upper
    // edge down to the card's, and the y offset is negative.
    engine::GameObject& card = UIBuilder::Object(
        name, panel, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top}, {StatWidth, StatHeight}});
    Orvane::UiArt::Panel("Card", card.GetTransform(), RectDef::Fill(), "panel_dark", Color::FromBytes(22, 26, 34));
    UIBuilder::Label("Caption", card.GetTransform(),
                     {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -6.0f}, {-16.0f, 30.0f}}, caption, 22.0f,
                     CaptionColor);
    return UIBuilder::Label(name + "Text", card.GetTransform(),
                            {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 8.0f}, {-16.0f, 56.0f}}, value, 46.0f,
                            ValueColor);
}

// A control button at offset from the screen's lower right corner: its stock background, its
// icon and its "x{n}" counter, under the ButtonControllerView that the hero's input reads.
ButtonControllerView& ControlButton(const std::string& name, engine::Transform& parent, ButtonControllerType type,
                                    Vector2 offset) {
    // The anchor is the corner and the pivot the button's centre, so offset locates the centre: x
    // has to be negative and y positive to keep the button on the screen.
    const RectDef rect{{1.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.5f}, offset, {ControlSize, ControlSize}};
    engine::Image& background = HudArt::Icon(name, parent, rect, "ctrl_bg", Color::FromBytes(60, 70, 90));
    engine::GameObject& object = background.GetGameObject();
    engine::Image& icon = HudArt::Icon("Icon", object.GetTransform(), RectDef::Fill(18.0f), "", Color::White());
    icon.SetRaycastTarget(false);
    engine::UIText& count = UIBuilder::Label("Count", object.GetTransform(),
                                             {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {4.0f, 4.0f}, {64.0f, 36.0f}},
                                             "x0", 28.0f, ValueColor);
    auto& view = object.AddComponent<ButtonControllerView>();
    // A sprite that is not found leaves a default Sprite in its place, so the list keeps four
    // entries in this order and the later ones do not shift.
    std::vector<engine::Sprite> icons;
    for (const char* sprite : {"ctrl_fire", "ctrl_shield", "ctrl_grenade", "ctrl_skin"}) {
        const engine::Sprite* found = HudArt::Find(sprite);
        icons.push_back(found != nullptr ? *found : engine::Sprite{});
    }
    view.SetSprites(std::move(icons));
    view.SetImage(icon);
    view.SetCountText(count);
    const engine::Sprite* full = HudArt::Find("ctrl_bg");
    const engine::Sprite* empty = HudArt::Find("ctrl_bg_empty");
    if (full != nullptr && empty != nullptr) view.SetBackground(background, {*full, *empty});
    view.SetType(type);
    engine::Button& button = object.AddComponent<engine::Button>();
    const engine::Ref<ButtonControllerView> ref(view);
    // The listener holds a weak reference and looks the view up at each press, so a press after
    // the view has been destroyed does nothing.
    button.AddClickListener([ref] {
        if (ButtonControllerView* v = ref.Get()) v->OnPressed();
    });
    return view;
}

engine::RectTransform& Rect(engine::Component& component) {
    return *component.GetGameObject().GetComponent<engine::RectTransform>();
}

void Build(const std::function<LevelViewDef()>& hostDef, const LevelCheckFunction& levelCheck) {
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(Backdrop);

    LevelSceneParts parts;
    parts.levelCheck = levelCheck;
    engine::GameObject& hostObject = engine::GameObject::Create("LevelView");
    LevelViewDef def = hostDef ? hostDef() : LevelViewDef{};
    // Set after hostDef has answered, so the layer is the new host object's own transform whatever
    // the definition carried.
    def.renderLayer = &hostObject.GetTransform();
    parts.levelView = hostObject.AddComponent<LevelView>(std::move(def));

    engine::GameObject& screen = engine::GameObject::Create("LevelCanvas");
    engine::Canvas& canvas = screen.AddComponent<engine::Canvas>();
    screen.AddComponent<engine::CanvasScaler>();
    parts.canvas = canvas;
    engine::Transform& root = screen.GetTransform();

    // The panels round the map; the screen fits their anchors to the camera's view of the map.
    // They start as they fit a 16:9 screen.
    constexpr float side = 0.2186f;
    // On a canvas 1280 units wide each side panel takes 0.2186 * 1280 = about 280, which leaves
    // 720 between them: a square as high as the 720 unit canvas. The top and bottom panels
    // therefore start with no height.
    parts.leftLayer = Rect(Orvane::UiArt::Panel("LeftLayer", root, {{0, 0}, {side, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                                "panel", PanelColor));
    parts.rightLayer = Rect(Orvane::UiArt::Panel(
        "RightLayer", root, {{1 - side, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "panel", PanelColor));
    parts.topLayer =
        Rect(UIBuilder::Panel("TopLayer", root, {{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, PanelColor));
    parts.bottomLayer =
        Rect(UIBuilder::Panel("BottomLayer", root, {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, PanelColor));

    engine::Transform& left = parts.leftLayer->GetTransform();
    // Each card starts a card height and a 12 unit gap below the one before: 16, 124 and 232 units
    // under the panel's upper edge.
    parts.timeText = StatCard("Time", left, PanelInset, "TIME", "0:00");
    parts.enemyText = StatCard("Enemy", left, PanelInset + StatHeight + 12.0f, "ENEMIES", "0/0");
    parts.heartText = StatCard("Heart", left, PanelInset + 2.0f * (StatHeight + 12.0f), "HEARTS", "0");

    // The on-screen controls, shown once the stage banner has gone.
    engine::GameObject& controls = UIBuilder::Object("ControllerLayer", root, RectDef::Fill());
    // The joystick and the four buttons are all children of this layer, so showing or hiding it
    // acts on them together. Unlike the banner's layer, it is left active here.
    parts.controllerLayer = *controls.GetComponent<engine::RectTransform>();
    // The joystick takes presses on the lower left of the screen and stays where it was placed.
    engine::GameObject& area =
        UIBuilder::Panel("Joystick", controls.GetTransform(),
                         {{0.0f, 0.0f}, {side, 0.55f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, Color{1, 1, 1, 0})
            .GetGameObject();
    engine::Image& base = Orvane::UiArt::Panel("Background", area.GetTransform(),
                                               RectDef::At({0.0f, 24.0f}, {JoystickSize, JoystickSize}),
                                               "joystick_base", Color{1, 1, 1, 0.25f});
    engine::Image& handle =
        Orvane::UiArt::Panel("Handle", base.GetTransform(), RectDef::At({0.0f, 0.0f}, {JoystickHandle, JoystickHandle}),
                             "joystick_handle", Color{1, 1, 1, 0.6f});
    // Only the transparent area should take presses: with raycasts on, the base or the handle
    // lying over it would catch them before the object that carries the JoystickView.
    base.SetRaycastTarget(false);
    handle.SetRaycastTarget(false);
    auto& joystick = area.AddComponent<Orvane::JoystickView>();
    joystick.SetBackground(Rect(base));
    joystick.SetHandle(Rect(handle));
    joystick.SetDeadZone(0.2f);
    parts.joystick = joystick;

    // The control buttons in two rows on the lower right, over the right-hand panel: fire at the
    // corner, where the thumb rests.
    constexpr float near = PanelInset + ControlSize * 0.5f;
    // near is 16 + 59 = 75 units from the edge to a button's centre, and far is 75 + 118 + 14 =
    // 207, so neighbouring buttons stay 14 units apart.
    constexpr float far = near + ControlSize + ControlGap;
    engine::Transform& c = controls.GetTransform();
    parts.bombButton = ControlButton("FireButton", c, ButtonControllerType::Fire, {-near, near});
    parts.shieldButton = ControlButton("ShieldButton", c, ButtonControllerType::Shield, {-far, near});
    parts.grenadeButton = ControlButton("GrenadeButton", c, ButtonControllerType::Grenade, {-near, far});
    parts.changeSkinButton = ControlButton("ChangeSkinButton", c, ButtonControllerType::ChangeSkin, {-far, far});

    // The stage banner over the map.
    engine::GameObject& intro = UIBuilder::Object("IntroLayer", root, RectDef::Fill());
    parts.introLayer = *intro.GetComponent<engine::RectTransform>();
    // A band across the map behind the text, which zooms in and out on it.
    UIBuilder::Panel("Band", intro.GetTransform(), {{0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 210.0f}},
                     Color{0.04f, 0.05f, 0.07f, 0.8f})
        .SetRaycastTarget(false);
    parts.introText = UIBuilder::Label("IntroText", intro.GetTransform(), RectDef::At({0.0f, 0.0f}, {640.0f, 200.0f}),
                                       "", 64.0f, Color::FromBytes(255, 222, 96));
    // The banner starts hidden, so a new scene does not show it before the screen brings it up.
    intro.SetActive(false);

    // The screen takes its own copy of parts, so a reference filled in after this line would not
    // reach it. The local one stays usable for the pause button below.
    auto& scene = screen.AddComponent<LevelScene>(parts);

    // Made after the LevelScene because its listener needs a reference to that component. As a
    // child of the right-hand panel it follows the panel's upper right corner when the panel is
    // fitted to the map.
    engine::Button& pause = UIBuilder::TextButton(
        "PauseButton", parts.rightLayer->GetTransform(),
        {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-PanelInset, -PanelInset}, {PauseSize, PauseSize}},
        Color::FromBytes(214, 160, 60), "II", 40.0f, Color::FromBytes(40, 30, 16));
    const engine::Ref<LevelScene> ref(scene);
    pause.AddClickListener([ref] {
        if (LevelScene* s = ref.Get()) s->OnPauseButtonPressed();
    });
}

}  // namespace

// Neither function is called here. The builder owns them and runs them at later scene loads, so
// whatever they capture must stay valid for as long as the scene is registered.
void LevelSceneTemplate::Register(std::function<LevelViewDef()> hostDef, LevelCheckFunction levelCheck) {
    engine::SceneManager::Register(
        std::string(LevelScene::SceneName),
        [hostDef = std::move(hostDef), levelCheck = std::move(levelCheck)] { Build(hostDef, levelCheck); });
}

}  // namespace App
