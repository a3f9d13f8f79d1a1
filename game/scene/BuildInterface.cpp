#include "game/scene/BuildInterface.h"

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/NoiseProfile.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerDownTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/camera/CineCameraController.h"
#include "game/core/DependencyContainer.h"
#include "game/player/GameStorage.h"
#include "game/ui/BackgroundController.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/LevelBarController.h"
#include "game/ui/MainPanelController.h"
#include "game/ui/PromoPanelController.h"
#include "game/ui/RatePopupController.h"
#include "game/ui/UIController.h"
#include "game/ui/UITutorial.h"

namespace game {

namespace {

using engine::GameObject;
using engine::RectTransform;

// Sprite ids the renderer draws procedurally.
constexpr const char* kPanelSprite = "ui/panel";
constexpr const char* kButtonSprite = "ui/button";
constexpr const char* kBarSprite = "ui/bar";
constexpr const char* kCircleSprite = "ui/circle";
constexpr const char* kStoreIconSprite = "ui/icon_store";
constexpr const char* kHandSprite = "ui/icon_hand";
constexpr const char* kCloseSprite = "ui/icon_close";

const UIRect kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

RectTransform& Place(GameObject& go, const UIRect& r) {
    RectTransform& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = r.anchorMin;
    rt.anchorMax = r.anchorMax;
    rt.pivot = r.pivot;
    rt.anchoredPosition = r.position;
    rt.sizeDelta = r.size;
    return rt;
}

GameObject& Element(engine::Scene& scene, const std::string& name, GameObject& parent,
                    const UIRect& r) {
    GameObject& go = scene.CreateObject(name, &parent);
    Place(go, r);
    return go;
}

// Pointers pass through every graphic unless it is meant to take them.
engine::Image& AddImage(GameObject& go, glm::vec4 color, const char* sprite = "",
                        bool takesPointers = false) {
    engine::Image& image = go.AddComponent<engine::Image>();
    image.color = color;
    image.sprite = sprite;
    image.raycastTarget = takesPointers;
    return image;
}

engine::Text& AddText(GameObject& go, std::string text, float size, glm::vec4 color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    engine::Text& label = go.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}

// A display-only bar: a background with a fill that the slider stretches to its value.
engine::Slider& AddBar(engine::Scene& scene, GameObject& go, const InterfaceContent& layout) {
    AddImage(go, layout.Color("BarBack"), kBarSprite);
    GameObject& fill = Element(scene, go.name + "Fill", go, kStretch);
    AddImage(fill, layout.Color("BarFill"), kBarSprite);
    engine::Slider& slider = go.AddComponent<engine::Slider>();
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.interactable = false;
    slider.minValue = 0;
    slider.maxValue = 1;
    slider.SetValueWithoutNotify(0);
    return slider;
}

engine::Button& AddButton(engine::Scene& scene, GameObject& go, const InterfaceContent& layout,
                          const std::string& caption, glm::vec4 color) {
    engine::Image& image = AddImage(go, color, kButtonSprite, true);
    engine::Button& button = go.AddComponent<engine::Button>();
    button.targetGraphic = &image;
    if (!caption.empty()) {
        GameObject& label = Element(scene, go.name + "Label", go, kStretch);
        AddText(label, caption, layout.FontSize("RateButton"), layout.Color("Text"));
    }
    return button;
}

// A panel component lives on an object that stays active; Show and Hide switch its container.
GameObject& PanelRoot(engine::Scene& scene, const std::string& name, GameObject& canvas) {
    return Element(scene, name, canvas, kStretch);
}

void BuildBackground(engine::Scene& scene, GameObject& canvas, const InterfaceContent& layout,
                     const InterfaceAssets& assets, InterfaceObjects& out) {
    GameObject& root = PanelRoot(scene, "BackgroundController", canvas);
    GameObject& container = Element(scene, "Backdrop", root, layout.Rect("Backdrop"));
    engine::Image& image = AddImage(container, layout.Color("Backdrop"), "", true);
    GameObject& title = Element(scene, "BackdropTitle", container, layout.Rect("BackdropTitle"));
    engine::Text& titleText =
        AddText(title, "Surface", layout.FontSize("BackdropTitle"), layout.Color("Accent"));

    BackgroundController& bg = root.AddComponent<BackgroundController>();
    bg.dependencyContainerSO = assets.dependencyContainer;
    bg.playerStorage = assets.playerStorage;
    bg.colorDrak = layout.Color("BackdropDark");
    bg.panelContainer = &container;
    bg.backgroundImage = &image;
    bg.titleContainer = &title;
    bg.titleText = &titleText;
    bg.defaultColor = glm::vec4(0.0f);
    image.color = bg.defaultColor;
    container.SetActive(false);
    out.background = &bg;
}

void BuildGamePanel(engine::Scene& scene, GameObject& canvas, const InterfaceContent& layout,
                    const InterfaceAssets& assets, InterfaceObjects& out) {
    GameObject& root = PanelRoot(scene, "GamePanelController", canvas);
    GameObject& container = Element(scene, "GamePanel", root, kStretch);
    const glm::vec4 text = layout.Color("Text");

    // The play area under everything else of the HUD: the joystick appears where it is pressed.
    GameObject& area = Element(scene, "GameJoystickArea", container, kStretch);
    AddImage(area, glm::vec4(0.0f), "", true);
    GameObject& pad = Element(scene, "GameJoystickPad", area, layout.Rect("GameJoystickPad"));
    AddImage(pad, layout.Color("JoystickPad"), kCircleSprite);
    GameObject& handle =
        Element(scene, "GameJoystickHandle", pad, layout.Rect("GameJoystickHandle"));
    AddImage(handle, layout.Color("JoystickHandle"), kCircleSprite);
    engine::FloatingJoystick& joystick = area.AddComponent<engine::FloatingJoystick>();
    joystick.background = pad.GetComponent<RectTransform>();
    joystick.handle = handle.GetComponent<RectTransform>();
    joystick.handleRange = layout.joystickHandleRange;
    joystick.deadZone = layout.joystickDeadZone;
    joystick.onPointerDown.AddListener([] { UITutorial::ShowTutorialAction.Raise(false); });
    pad.SetActive(false);
    if (assets.dependencyContainer) assets.dependencyContainer->CurrencyJpystick = &joystick;
    out.joystick = &joystick;

    GameObject& overlay = Element(scene, "GameDamageOverlay", container, kStretch);
    engine::Image& damaged = AddImage(overlay, glm::vec4(0.0f));

    GameObject& strip = Element(scene, "GameTopStrip", container, layout.Rect("GameTopStrip"));
    AddImage(strip, layout.Color("Strip"));
    GameObject& timer = Element(scene, "GameTimer", strip, layout.Rect("GameTimer"));
    const int session =
        assets.gameStorage ? assets.gameStorage->GameParameters().SessionDuration() : 0;
    engine::Text& timerText = AddText(timer, GamePanelController::FormatTimer(session),
                                      layout.FontSize("GameTimer"), text);
    GameObject& bar = Element(scene, "GameProgressBar", strip, layout.Rect("GameProgressBar"));
    engine::Slider& progress = AddBar(scene, bar, layout);
    GameObject& level = Element(scene, "GameLevelLabel", strip, layout.Rect("GameLevelLabel"));
    engine::Text& levelText = AddText(level, "1 lv.", layout.FontSize("GameLevelLabel"), text);

    auto caption = [&](const char* name, const char* words, glm::vec4 color) -> RectTransform& {
        GameObject& go = Element(scene, name, container, layout.Rect(name));
        AddText(go, words, layout.FontSize("GameLevelCaption"), color);
        return *go.GetComponent<RectTransform>();
    };
    RectTransform& up = caption("GameLevelUpText", "LEVEL UP!", layout.Color("Accent"));
    RectTransform& down = caption("GameLevelDownText", "LEVEL DOWN", layout.Color("Badge"));

    GameObject& hint = Element(scene, "GameTutorial", container, layout.Rect("GameTutorial"));
    GameObject& hand = Element(scene, "GameTutorialHand", hint, layout.Rect("GameTutorialHand"));
    AddImage(hand, text, kHandSprite);
    GameObject& hintText =
        Element(scene, "GameTutorialText", hint, layout.Rect("GameTutorialText"));
    AddText(hintText, "HOLD AND DRAG TO SWIM", layout.FontSize("GameTutorialText"), text);
    out.tutorial = &hint.AddComponent<UITutorial>();
    hint.transform.SetLocalScale(glm::vec3(0.0f));

    GamePanelController& panel = root.AddComponent<GamePanelController>();
    panel.panelContainer = &container;
    panel.dependencyContainerSO = assets.dependencyContainer;
    panel.gameStorageSO = assets.gameStorage;
    panel.colorDamaged = layout.Color("Damaged");
    panel.sliderProgress = &progress;
    panel.progressText = &levelText;
    panel.timerText = &timerText;
    panel.damagedImage = &damaged;
    panel.textLevelUpContainer = &up;
    panel.textLevelDownContainer = &down;
    container.SetActive(false);
    out.gamePanel = &panel;
}

void BuildMainPanel(engine::Scene& scene, GameObject& canvas, const InterfaceContent& layout,
                    const InterfaceAssets& assets, InterfaceObjects& out) {
    GameObject& root = PanelRoot(scene, "MainPanelController", canvas);
    GameObject& container = Element(scene, "MainPanel", root, kStretch);
    const glm::vec4 text = layout.Color("Text");

    GameObject& area = Element(scene, "MainPlayArea", container, kStretch);
    AddImage(area, glm::vec4(0.0f), "", true);
    engine::PointerDownTrigger& trigger = area.AddComponent<engine::PointerDownTrigger>();
    out.playArea = &trigger;

    GameObject& tap = Element(scene, "MainTapText", container, layout.Rect("MainTapText"));
    AddText(tap, "TAP TO PLAY", layout.FontSize("MainTapText"), text);

    GameObject& store =
        Element(scene, "MainStoreButton", container, layout.Rect("MainStoreButton"));
    engine::Button& storeButton = AddButton(scene, store, layout, "", layout.Color("Button"));
    GameObject& icon = Element(scene, "MainStoreIcon", store, kStretch);
    AddImage(icon, text, kStoreIconSprite);
    GameObject& badge = Element(scene, "MainNewSkinBadge", store, layout.Rect("MainNewSkinBadge"));
    engine::Image& badgeImage = AddImage(badge, layout.Color("Badge"), kCircleSprite);

    GameObject& levelBar = Element(scene, "MainLevelBar", container, layout.Rect("MainLevelBar"));
    engine::HorizontalLayoutGroup& row = levelBar.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 8;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    row.childControlHeight = false;
    row.childForceExpandHeight = false;
    row.childForceExpandWidth = false;
    LevelBarController& bar = levelBar.AddComponent<LevelBarController>();
    bar.defaultLevelMark = layout.Color("LevelMarkDefault");
    bar.currencyLevelHeight = layout.currencyLevelHeight;
    bar.markContainer = &levelBar;
    const UIRect mark = layout.Rect("MainLevelMark");
    bar.levelMarkTemplate =
        [&scene, mark, color = bar.defaultLevelMark](GameObject& parent) -> engine::LayoutElement& {
        GameObject& go = Element(scene, "MainLevelMark", parent, mark);
        AddImage(go, color, kBarSprite);
        engine::LayoutElement& e = go.AddComponent<engine::LayoutElement>();
        e.preferredWidth = mark.size.x;
        e.preferredHeight = mark.size.y;
        return e;
    };
    // One mark per level a kraken can reach.
    for (int i = 0; i < DependencyContainer::MAX_PLAYER_LEVEL; ++i) {
        if (engine::LayoutElement* m = bar.GetFreeMark()) m->gameObject().SetActive(true);
    }

    MainPanelController& panel = root.AddComponent<MainPanelController>();
    panel.playerStorageSO = assets.playerStorage;
    panel.panelContainer = &container;
    panel.playArea = &trigger;
    panel.buttonStore = &storeButton;
    panel.newSkinsImage = &badgeImage;
    panel.tapTextContainer = tap.GetComponent<RectTransform>();
    panel.buttonStoreRect = store.GetComponent<RectTransform>();
    container.SetActive(false);
    out.mainPanel = &panel;
}

// Frames for the panels that later fill them: laid out, hidden, with no behaviour yet.
void BuildLaterWindows(engine::Scene& scene, GameObject& canvas, const InterfaceContent& layout,
                       InterfaceObjects& out) {
    GameObject& result = Element(scene, "ResultWindow", canvas, layout.Rect("ResultWindow"));
    AddImage(result, layout.Color("Window"), kPanelSprite, true);
    result.SetActive(false);
    out.resultWindow = &result;

    GameObject& store = Element(scene, "StoreWindow", canvas, layout.Rect("StoreWindow"));
    AddImage(store, layout.Color("Window"), kPanelSprite, true);
    store.SetActive(false);
    out.storeWindow = &store;

    GameObject& info = Element(scene, "InfoBar", canvas, layout.Rect("InfoBar"));
    AddImage(info, layout.Color("Strip"));
    info.SetActive(false);
    out.infoBarContainer = &info;
}

void BuildRatePopup(engine::Scene& scene, GameObject& canvas, const InterfaceContent& layout,
                    const InterfaceAssets& assets, InterfaceObjects& out) {
    GameObject& root = PanelRoot(scene, "RatePopupController", canvas);
    GameObject& container = Element(scene, "RatePanel", root, kStretch);
    AddImage(container, layout.Color("Dim"), "", true);
    GameObject& window = Element(scene, "RateWindow", container, layout.Rect("RateWindow"));
    AddImage(window, layout.Color("Window"), kPanelSprite, true);
    GameObject& title = Element(scene, "RateTitle", window, layout.Rect("RateTitle"));
    AddText(title, "ENJOYING ABYSS ARENA?\n<size=44>Rate us in the store!</size>",
            layout.FontSize("RateTitle"), layout.Color("Text"));
    GameObject& good = Element(scene, "RateGoodButton", window, layout.Rect("RateGoodButton"));
    GameObject& notGood =
        Element(scene, "RateNotGoodButton", window, layout.Rect("RateNotGoodButton"));
    GameObject& close = Element(scene, "RateCloseButton", window, layout.Rect("RateCloseButton"));

    RatePopupController& popup = root.AddComponent<RatePopupController>();
    popup.panelContainer = &container;
    popup.playerStorageSO = assets.playerStorage;
    popup.goodButton = &AddButton(scene, good, layout, "RATE", layout.Color("Button"));
    popup.notGoodButton = &AddButton(scene, notGood, layout, "NO, THANKS", layout.Color("BarBack"));
    popup.closeButton = &AddButton(scene, close, layout, "", layout.Color("BarBack"));
    GameObject& cross = Element(scene, "RateCloseIcon", close, kStretch);
    AddImage(cross, layout.Color("Text"), kCloseSprite);
    popup.storeLinkPrefix = layout.storeLinkPrefix;
    popup.applicationIdentifier = layout.applicationIdentifier;
    popup.urlOpener = assets.urlOpener;
    container.SetActive(false);
    out.ratePopup = &popup;
}

void BuildPromoPanel(engine::Scene& scene, GameObject& canvas, const InterfaceContent& layout,
                     const InterfaceAssets& assets, InterfaceObjects& out) {
    GameObject& root = PanelRoot(scene, "PromoPanelController", canvas);
    GameObject& container = Element(scene, "PromoPanel", root, kStretch);
    AddImage(container, layout.Color("Promo"), "", true);
    GameObject& logo = Element(scene, "PromoLogo", container, layout.Rect("PromoLogo"));
    AddText(logo, "ABYSS\n<color=#FFD640>ARENA</color>", layout.FontSize("PromoLogo"),
            layout.Color("Text"));
    GameObject& bar = Element(scene, "PromoLoadingBar", container, layout.Rect("PromoLoadingBar"));
    engine::Slider& loading = AddBar(scene, bar, layout);
    GameObject& version = Element(scene, "PromoVersion", container, layout.Rect("PromoVersion"));
    engine::Text& versionText =
        AddText(version, "", layout.FontSize("PromoVersion"), layout.Color("Text"));

    PromoPanelController& promo = root.AddComponent<PromoPanelController>();
    promo.panelContainer = &container;
    promo.playerStorageSO = assets.playerStorage;
    promo.loadingSlider = &loading;
    promo.fillingTime = layout.fillingTime;
    promo.buildVersionText = &versionText;
    container.SetActive(false);
    out.promoPanel = &promo;
}

}  // namespace

void BuildCameras(engine::Scene& scene, const InterfaceContent& layout,
                  const InterfaceAssets& assets, InterfaceObjects& out) {
    GameObject& main = scene.CreateObject("Main Camera");
    main.tag = "MainCamera";
    main.transform.SetLocalPosition(layout.mainCameraPosition);
    engine::Camera& camera = main.AddComponent<engine::Camera>();
    camera.fieldOfView = layout.mainCameraFieldOfView;
    main.AddComponent<engine::CameraBrain>().defaultBlend.time = 0;
    out.mainCamera = &camera;

    // The virtual cameras exist before their director wakes and picks the lobby one.
    GameObject& rig = scene.CreateObject("VirtualCameras");
    std::vector<CameraSetting> settings;
    for (const auto& [type, cam] : layout.cameras) {
        GameObject& go = scene.CreateObject("CM " + std::string(ToString(type)), &rig);
        go.transform.SetLocalPosition(cam.position);
        go.transform.SetLocalEulerAngles(cam.eulerAngles);
        engine::VirtualCamera& vc = go.AddComponent<engine::VirtualCamera>();
        vc.followOffset = cam.followOffset;
        vc.lookAtOffset = cam.lookAtOffset;
        vc.followDamping = cam.followDamping;
        vc.fieldOfView = cam.fieldOfView;
        vc.noiseProfile = nullptr;
        settings.push_back({type, &vc});
    }
    CineCameraController& director =
        scene.CreateObject("CineCameraController").AddComponent<CineCameraController>();
    director.dependencyContainerSO = assets.dependencyContainer;
    director.cameraSettings = std::move(settings);
    for (const ShakeLayout& s : layout.shakes) {
        director.shakeProfile.push_back({s.shakeType, engine::NoiseProfile::Find(s.noiseProfile),
                                         s.amplitudeGain, s.frequencyGain});
    }
    out.cameraDirector = &director;

    // The second, simpler rig: nothing drives it, so it only corrects its lens on the first frame.
    GameObject& ortho = scene.CreateObject("OrthographicCameraRig");
    ortho.transform.SetLocalPosition(layout.mainCameraPosition);
    engine::Camera& orthoCamera = ortho.AddComponent<engine::Camera>();
    orthoCamera.fieldOfView = layout.mainCameraFieldOfView;
    orthoCamera.SetEnabled(false);
    CameraController& controller = ortho.AddComponent<CameraController>();
    controller.orthographicSize = layout.orthographicSize;
    out.cameraRig = &controller;
}

void BuildInterface(engine::Scene& scene, const InterfaceContent& layout,
                    const InterfaceAssets& assets, InterfaceObjects& out) {
    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {1080, 1920};
    // On a phone the width is fixed and taller screens gain height; on a screen wider than the
    // reference (a tablet, a landscape desktop window) the height is fixed instead, so the HUD
    // keeps its share of the screen rather than growing with the width.
    canvas.screenMatchMode = engine::ScreenMatchMode::Expand;
    out.canvas = &canvas;

    // First, so that it handles each panel request before the backdrop and the rate popup do.
    out.uiController = &canvasObject.AddComponent<UIController>();

    // Creation order is draw order: later panels draw over earlier ones.
    BuildBackground(scene, canvasObject, layout, assets, out);
    BuildGamePanel(scene, canvasObject, layout, assets, out);
    BuildMainPanel(scene, canvasObject, layout, assets, out);
    BuildLaterWindows(scene, canvasObject, layout, out);
    BuildRatePopup(scene, canvasObject, layout, assets, out);
    BuildPromoPanel(scene, canvasObject, layout, assets, out);
}

}  // namespace game
