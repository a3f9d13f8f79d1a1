/*
 * Builds the cameras and the whole canvas of the game in code, then hands the finished pieces back
 * through InterfaceObjects. Small helpers create a placed element and add an image, text, button,
 * bar or scrolling list to it, and the panel builders combine these, then fill a controller's
 * fields with pointers to the parts. Places, colours and font sizes are looked up in
 * InterfaceContent by name, while storages and other shared objects come from InterfaceAssets.
 * BuildCameras has to run before BuildInterface with the same InterfaceObjects, because several
 * panels copy its main camera. Within the canvas, the order of creation decides what covers what.
 */
#include "game/scene/BuildInterface.h"

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/NoiseProfile.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerDownTrigger.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/camera/CineCameraController.h"
#include "game/core/DependencyContainer.h"
#include "game/leaderboard/TopListController.h"
#include "game/leaderboard/TopListItem.h"
#include "game/leaderboard/TopListLevelEnd.h"
#include "game/opponents/OffScreenIndicator.h"
#include "game/player/GameStorage.h"
#include "game/skins/SkinViewItem.h"
#include "game/skins/StorePanelController.h"
#include "game/ui/BackgroundController.h"
#include "game/ui/DifficultySelector.h"
#include "game/ui/EatFeed.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/InfoBarController.h"
#include "game/ui/LevelBarController.h"
#include "game/ui/MainPanelController.h"
#include "game/ui/PausePanelController.h"
#include "game/ui/PromoPanelController.h"
#include "game/ui/RatePopupController.h"
#include "game/ui/ResultPanelController.h"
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
constexpr const char* kNewSprite = "ui/icon_star_new";
constexpr const char* kCoinSprite = "ui/icon_coin";
constexpr const char* kGlowSprite = "ui/glow";
constexpr const char* kShineSprite = "ui/shine";
constexpr const char* kBackSprite = "ui/icon_back";
constexpr const char* kGearSprite = "ui/icon_settings";
constexpr const char* kMusicSprite = "ui/icon_music";
constexpr const char* kSoundSprite = "ui/icon_sound";
constexpr const char* kVibrationSprite = "ui/icon_vibration";

// Anchors at opposite corners with zero offset and zero size, so the element takes exactly its
// parent's rectangle and follows it when that changes. Inside a window of 900 by 1200 it is also
// 900 by 1200. It serves for panel roots, hit areas, and captions or icons that fill a button.
const UIRect kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// Adds the RectTransform as well as filling it, so it is meant to run once for an object. The
// canvas object gets its own RectTransform in BuildInterface and does not pass through here.
RectTransform& Place(GameObject& go, const UIRect& r) {
    RectTransform& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = r.anchorMin;
    rt.anchorMax = r.anchorMax;
    rt.pivot = r.pivot;
    rt.anchoredPosition = r.position;
    rt.sizeDelta = r.size;
    return rt;
}

// The object joins its parent as it is created, so the order of these calls is also the order of
// siblings, and a later sibling draws over an earlier one. The RectTransform is in place on
// return, which is why callers can read it back with GetComponent and use the pointer without a
// check.
GameObject& Element(engine::Scene& scene, const std::string& name, GameObject& parent,
                    const UIRect& r) {
    GameObject& go = scene.CreateObject(name, &parent);
    Place(go, r);
    return go;
}

// Pointers pass through every graphic unless it is meant to take them.
engine::Image& AddImage(GameObject& go, glm::vec4 color, const char* sprite = "",
                        bool takesPointers = false) {
    // A fully transparent colour does not rule out taking pointers: the play areas are invisible
    // images whose whole purpose is to catch a press. The two arguments are therefore independent,
    // and a decorative image laid over a button should leave takesPointers at its default.
    engine::Image& image = go.AddComponent<engine::Image>();
    image.color = color;
    image.sprite = sprite;
    image.raycastTarget = takesPointers;
    return image;
}

// A vertical list scrolling inside view, named after name: the view takes pointers, so the list
// can be dragged between its entries, and the content grows with what is put in it.
engine::ScrollRect& AddVerticalScrollList(engine::Scene& scene, GameObject& view,
                                          const std::string& name, glm::vec4 color, float spacing,
                                          float padding) {
    // The image that takes pointers sits on the view itself, behind the entries. Without it a drag
    // begun in the gap between two entries would find no graphic of the list to land on.
    AddImage(view, color, kPanelSprite, true);
    engine::ScrollRect& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    // Three levels are needed: the view holds the background and the ScrollRect, the viewport
    // clips, and the content is what moves. Child names come from name and not from the view's own
    // name, so "ResultTopList" gives "ResultTopListViewport" even though its view is called
    // "ResultTopListView".
    GameObject& viewport = Element(scene, name + "Viewport", view, kStretch);
    viewport.AddComponent<engine::RectMask>();
    // Anchored along the top edge with the pivot on that edge: the width follows the viewport, and
    // the height starts at zero and grows downwards, so the first entry stays at the top as more
    // are added.
    const UIRect contentRect{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}};
    GameObject& content = Element(scene, name + "Content", viewport, contentRect);
    engine::VerticalLayoutGroup& entries = content.AddComponent<engine::VerticalLayoutGroup>();
    entries.spacing = spacing;
    entries.padding = {padding, padding, padding, padding};
    // The group sets the height of its entries from their preferred height and does not stretch
    // them to fill spare room, so an entry needs a LayoutElement or another source of a preferred
    // height. The fitter below then gives the content the sum: three entries of 200 with spacing
    // 16 and padding 14 make 600 + 32 + 28 = 660.
    entries.childControlHeight = true;
    entries.childForceExpandHeight = false;
    content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;
    // Both are wired last, once the objects exist. Callers rely on scroll.content being set on
    // return, as they reach the object for their entries through it.
    scroll.viewport = viewport.GetComponent<RectTransform>();
    scroll.content = content.GetComponent<RectTransform>();
    return scroll;
}

// Text never takes pointers here, so a caption stretched over a button lets the press through to
// the button's image. The string is taken by value and moved into the label, so a caller may pass
// a temporary.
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
    // The fill is a child of the bar, so it draws over the background. It begins stretched over
    // the whole bar, and the slider narrows it through fillRect.
    GameObject& fill = Element(scene, go.name + "Fill", go, kStretch);
    AddImage(fill, layout.Color("BarFill"), kBarSprite);
    engine::Slider& slider = go.AddComponent<engine::Slider>();
    slider.fillRect = fill.GetComponent<RectTransform>();
    // Not interactable, so a player cannot drag it; code alone moves the value. With the range 0
    // to 1 the value is a fraction: 0.25 stands for a quarter of the bar.
    slider.interactable = false;
    slider.minValue = 0;
    slider.maxValue = 1;
    // The bar starts empty, and setting it this way does not call the slider's change listeners.
    slider.SetValueWithoutNotify(0);
    return slider;
}

// The image is both the visible face and the hit area, and it is the graphic the button tints, so
// it must take pointers. An empty caption creates no label at all; callers use that to put their
// own icon or a text of another size on the button. A caption given here uses the "RateButton"
// font size, whichever panel the button belongs to.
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

// The difficulty's button under a small label; its caption names the difficulty in force.
DifficultySelector& AddDifficultySelector(engine::Scene& scene, GameObject& parent,
                                          const InterfaceContent& layout,
                                          const InterfaceAssets& assets, const std::string& prefix,
                                          const std::string& label) {
    // The prefix forms both the object names and the layout keys. With "Main" the lookups are
    // "MainDifficultyLabel" and "MainDifficultyButton", so a selector on another panel needs these
    // two rectangles in the layout under its own prefix.
    GameObject& title =
        Element(scene, prefix + "DifficultyLabel", parent, layout.Rect(prefix + "DifficultyLabel"));
    AddText(title, label, layout.FontSize("DifficultyLabel"), layout.Color("Accent"));
    GameObject& go = Element(scene, prefix + "DifficultyButton", parent,
                             layout.Rect(prefix + "DifficultyButton"));
    // The button is made without a caption because the selector has to keep a pointer to the text
    // it rewrites, and AddButton returns the button alone. The text is created below as a separate
    // child, empty until the selector fills it.
    engine::Button& button = AddButton(scene, go, layout, "", layout.Color("Button"));
    GameObject& name = Element(scene, prefix + "DifficultyName", go, kStretch);
    DifficultySelector& selector = go.AddComponent<DifficultySelector>();
    selector.button = &button;
    selector.caption =
        &AddText(name, "", layout.FontSize("DifficultyButton"), layout.Color("Text"));
    // Both selectors, in the lobby and on the pause panel, are given the same setting object, so
    // they work on one shared difficulty.
    selector.setting = assets.difficulty;
    return selector;
}

// A panel component lives on an object that stays active; Show and Hide switch its container.
GameObject& PanelRoot(engine::Scene& scene, const std::string& name, GameObject& canvas) {
    // Stretched over the canvas, so the rectangles of a panel's parts are measured against the
    // whole canvas. The root itself has no graphic and takes no pointers.
    return Element(scene, name, canvas, kStretch);
}

// Builds the backdrop that lies behind the other panels, with its title as a child of the same
// container, so hiding the container hides both. It is called before the other builders because
// whatever is created after it draws on top.
void BuildBackground(engine::Scene& scene, GameObject& canvas, const InterfaceContent& layout,
                     const InterfaceAssets& assets, InterfaceObjects& out) {
    GameObject& root = PanelRoot(scene, "BackgroundController", canvas);
    GameObject& container = Element(scene, "Backdrop", root, layout.Rect("Backdrop"));
    // Takes pointers, so while the backdrop is active a press that no panel above it catches ends
    // here.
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
    // The controller's default colour is fully transparent, and the image is set to it below,
    // replacing the colour it was created with. The backdrop is therefore invisible even if its
    // container is activated before the controller has changed the colour.
    bg.defaultColor = glm::vec4(0.0f);
    image.color = bg.defaultColor;
    container.SetActive(false);
    out.background = &bg;
}

// The live top list: three rows for places 1 to 3 and, a little apart, the player's own row.
TopListController& BuildTopList(engine::Scene& scene, GameObject& parent,
                                const InterfaceContent& layout) {
    // The component sits on the list object itself, which is left active; the rows are its
    // children, and the whole list disappears together with the game panel's container.
    GameObject& list = Element(scene, "GameTopList", parent, layout.Rect("GameTopList"));
    TopListController& top = list.AddComponent<TopListController>();
    top.playerColor = layout.Color("TopListPlayer");
    top.enemyColor = layout.Color("TopListEnemy");
    top.emptyColor = layout.Color("TopListEmpty");
    top.aspectRatioPlayer = layout.topListAspectRatioPlayer;
    top.aspectRatioEnemy = layout.topListAspectRatioEnemy;
    const UIRect rowRect = layout.Rect("GameTopRow");
    const float size = layout.FontSize("GameTopRow");
    const glm::vec4 text = layout.Color("Text");
    // Indexes 0 to 2 are the places and index 3 is the player's own row. The later tests on i
    // depend on this split, so adding a place means changing them together with the loop's limit.
    for (int i = 0; i < 4; ++i) {
        UIRect at = rowRect;
        const float gap = rowRect.size.y * 0.125f;
        // Rows go down by their height plus an eighth of it, and the last row by two more gaps.
        // With a height of 80 the gap is 10, so the rows are shifted by 0, 90, 180 and 270 + 20 =
        // 290.
        at.position.y -= static_cast<float>(i) * (rowRect.size.y + gap) + (i == 3 ? gap * 2 : 0);
        const std::string name = "GameTopRow" + std::to_string(i + 1);
        GameObject& row = Element(scene, name, list, at);
        TopItem item;
        item.BackgroundImage = &AddImage(row, top.enemyColor, kPanelSprite);
        engine::AspectRatioFitter& keeper = row.AddComponent<engine::AspectRatioFitter>();
        // The width follows from the height and the ratio: a row 80 high with a ratio of 4 is 320
        // wide. The four rows start with the enemy ratio; the controller also receives the
        // player's ratio and the fitter, so it can change a row's width without touching its
        // rectangle.
        keeper.aspectMode = engine::AspectMode::HeightControlsWidth;
        keeper.aspectRatio = top.aspectRatioEnemy;
        item.ratioKeeper = &keeper;
        GameObject& place = Element(scene, name + "Place", row, layout.Rect("GameTopRowPlace"));
        // The places 1 to 3 are fixed when the row is made. The player's row starts blank, since
        // its place is not known in advance.
        item.PlaceText =
            &AddText(place, i < 3 ? std::to_string(i + 1) : "", size, layout.Color("Accent"));
        GameObject& nick = Element(scene, name + "Name", row, layout.Rect("GameTopRowName"));
        item.NickNameText = &AddText(nick, "", size, text, engine::TextAnchor::MiddleLeft);
        // A nickname that does not fit is cut with an ellipsis, so it does not run into the score
        // beside it.
        item.NickNameText->ellipsis = true;
        GameObject& score = Element(scene, name + "Score", row, layout.Rect("GameTopRowScore"));
        // The player row counts up from the number it shows, so it always shows one.
        item.ScoreText = &AddText(score, "0", size, text, engine::TextAnchor::MiddleRight);
        GameObject& level = Element(scene, name + "Level", row, layout.Rect("GameTopRowLevel"));
        item.LevelText =
            &AddText(level, "", size, layout.Color("Accent"), engine::TextAnchor::MiddleRight);
        // Rows show nothing until a ranking gives them a kraken.
        if (i < 3) {
            row.transform.SetLocalScale(glm::vec3(1.0f));
            // Replaces the enemy colour given at creation with full transparency, while the row
            // stays active at full scale. Showing a background here is a matter of colour alone.
            item.BackgroundImage->color = glm::vec4(0.0f);
            item.NickNameText->color = text;
        } else {
            // The player's row is hidden twice over, by zero scale and by being inactive. Bringing
            // it into view takes both steps: activating it and giving it its scale back.
            row.transform.SetLocalScale(glm::vec3(0.0f));
            row.SetActive(false);
        }
        // The item is a bundle of pointers into the scene, so copying it is cheap and the copy
        // refers to the same row. The order in topItems is the order of the rows, with the
        // player's row last.
        top.topItems.push_back(item);
    }
    return top;
}

// The feed of eats at the right under the strip, newest on top, and the rising "+N".
EatFeed& BuildEatFeed(engine::Scene& scene, GameObject& parent, const InterfaceContent& layout,
                      const InterfaceAssets& assets, engine::Camera* camera) {
    GameObject& root = Element(scene, "GameEatFeed", parent, layout.Rect("GameEatFeed"));
    EatFeed& feed = root.AddComponent<EatFeed>();
    feed.dependencyContainerSO = assets.dependencyContainer;
    // Comes from BuildCameras by way of the game panel, so the feed gets its camera only if the
    // cameras were built first.
    feed.mainCamera = camera;
    feed.playerColor = layout.Color("Accent");
    feed.othersColor = layout.Color("Text");
    const UIRect lineRect = layout.Rect("GameEatFeedLine");
    for (int i = 0; i < 3; ++i) {
        UIRect at = lineRect;
        // Lines are stacked downwards without gaps: with a height of 40 the three lie at 0, 40 and
        // 80 below the first. They are pushed in that order, so lines[0] is the topmost.
        at.position.y -= static_cast<float>(i) * lineRect.size.y;
        GameObject& line = Element(scene, "GameEatFeedLine" + std::to_string(i + 1), root, at);
        engine::Text& text = AddText(line, "", layout.FontSize("GameEatFeed"), feed.othersColor,
                                     engine::TextAnchor::MiddleRight);
        text.ellipsis = true;
        feed.lines.push_back(&text);
    }
    // The rising text is a child of the game panel and not of the feed, so it has its own
    // rectangle relative to the panel and can move without affecting the lines.
    GameObject& rise = Element(scene, "GameCoinsRise", parent, layout.Rect("GameCoinsRise"));
    feed.coinsRise = &AddText(rise, "", layout.FontSize("GameCoinsRise"), layout.Color("Accent"));
    return feed;
}

// Builds the HUD from back to front: the joystick's area, the damage overlay, the strip, the top
// list and feed, the level captions and the tutorial hint. The controller comes last because it
// collects pointers to these parts, some of them by way of the output structure. Pieces that other
// code needs, such as the joystick and the tutorial, are published there too.
void BuildGamePanel(engine::Scene& scene, GameObject& canvas, const InterfaceContent& layout,
                    const InterfaceAssets& assets, InterfaceObjects& out) {
    GameObject& root = PanelRoot(scene, "GamePanelController", canvas);
    GameObject& container = Element(scene, "GamePanel", root, kStretch);
    const glm::vec4 text = layout.Color("Text");

    // The play area under everything else of the HUD: the joystick appears where it is pressed.
    GameObject& area = Element(scene, "GameJoystickArea", container, kStretch);
    // Invisible but taking pointers, and the first child of the container: a press anywhere on the
    // screen reaches it unless a graphic in front takes the press. The pad and the handle take no
    // pointers, so they do not steal the press that made them appear.
    AddImage(area, glm::vec4(0.0f), "", true);
    GameObject& pad = Element(scene, "GameJoystickPad", area, layout.Rect("GameJoystickPad"));
    AddImage(pad, layout.Color("JoystickPad"), kCircleSprite);
    engine::CanvasGroup& padGroup = pad.AddComponent<engine::CanvasGroup>();
    GameObject& handle =
        Element(scene, "GameJoystickHandle", pad, layout.Rect("GameJoystickHandle"));
    AddImage(handle, layout.Color("JoystickHandle"), kCircleSprite);
    engine::FloatingJoystick& joystick = area.AddComponent<engine::FloatingJoystick>();
    joystick.background = pad.GetComponent<RectTransform>();
    joystick.handle = handle.GetComponent<RectTransform>();
    joystick.handleRange = layout.joystickHandleRange;
    joystick.deadZone = layout.joystickDeadZone;
    // The first touch on the joystick asks for the tutorial to be hidden. The request goes through
    // a static action and not a pointer, which is why it can be registered here although the
    // tutorial object is created further down.
    joystick.onPointerDown.AddListener([] { UITutorial::ShowTutorialAction.Raise(false); });
    // The pad alone is switched off. The joystick component lives on the area, which stays active,
    // so it can still receive the press that brings the pad up.
    pad.SetActive(false);
    // Publishes the joystick to code that knows the dependency container but not the interface.
    // Without a container this step is skipped, and the joystick is still available through the
    // output structure.
    if (assets.dependencyContainer) assets.dependencyContainer->CurrencyJpystick = &joystick;
    out.joystick = &joystick;

    GameObject& overlay = Element(scene, "GameDamageOverlay", container, kStretch);
    // Covers the whole screen but is transparent and takes no pointers, so the joystick's area
    // beneath it keeps working even while the controller tints it with the damage colour.
    engine::Image& damaged = AddImage(overlay, glm::vec4(0.0f));

    GameObject& strip = Element(scene, "GameTopStrip", container, layout.Rect("GameTopStrip"));
    AddImage(strip, layout.Color("Strip"));
    GameObject& timer = Element(scene, "GameTimer", strip, layout.Rect("GameTimer"));
    // The timer shows the full session length before the first round starts. Without a game
    // storage it is formatted from 0.
    const int session =
        assets.gameStorage ? assets.gameStorage->GameParameters().SessionDuration() : 0;
    engine::Text& timerText = AddText(timer, GamePanelController::FormatTimer(session),
                                      layout.FontSize("GameTimer"), text);
    GameObject& bar = Element(scene, "GameProgressBar", strip, layout.Rect("GameProgressBar"));
    engine::Slider& progress = AddBar(scene, bar, layout);
    GameObject& level = Element(scene, "GameLevelLabel", strip, layout.Rect("GameLevelLabel"));
    engine::Text& levelText = AddText(level, "1 lv.", layout.FontSize("GameLevelLabel"), text);

    // One name serves as both the object's name and its layout key. The rectangle is returned and
    // not the text, because the controller keeps these captions as containers.
    auto caption = [&](const char* name, const char* words, glm::vec4 color) -> RectTransform& {
        GameObject& go = Element(scene, name, container, layout.Rect(name));
        AddText(go, words, layout.FontSize("GameLevelCaption"), color);
        return *go.GetComponent<RectTransform>();
    };
    // Both results are stored at once because the controller's setup below reads them back from
    // the output structure.
    out.topList = &BuildTopList(scene, container, layout);
    out.eatFeed = &BuildEatFeed(scene, container, layout, assets, out.mainCamera);

    RectTransform& up = caption("GameLevelUpText", "LEVEL UP!", layout.Color("Accent"));
    RectTransform& down = caption("GameLevelDownText", "LEVEL DOWN", layout.Color("Badge"));

    GameObject& hint = Element(scene, "GameTutorial", container, layout.Rect("GameTutorial"));
    GameObject& hand = Element(scene, "GameTutorialHand", hint, layout.Rect("GameTutorialHand"));
    AddImage(hand, text, kHandSprite);
    GameObject& hintText =
        Element(scene, "GameTutorialText", hint, layout.Rect("GameTutorialText"));
    AddText(hintText, "HOLD AND DRAG TO SWIM", layout.FontSize("GameTutorialText"), text);
    out.tutorial = &hint.AddComponent<UITutorial>();
    out.tutorial->joystick = &joystick;
    // Hidden by zero scale and not by deactivation, so the object with the tutorial component
    // stays active in itself.
    hint.transform.SetLocalScale(glm::vec3(0.0f));

    GamePanelController& panel = root.AddComponent<GamePanelController>();
    panel.panelContainer = &container;
    panel.dependencyContainerSO = assets.dependencyContainer;
    panel.gameStorageSO = assets.gameStorage;
    panel.colorDamaged = layout.Color("Damaged");
    panel.sliderProgress = &progress;
    panel.progressText = &levelText;
    panel.timerText = &timerText;
    panel.urgentColor = layout.Color("Badge");
    panel.joystickGroup = &padGroup;
    panel.hudStrip = strip.GetComponent<RectTransform>();
    // These three are the parts handed over as a group. The list and the feed are dereferenced
    // without a check, so BuildTopList and BuildEatFeed must stay above this point.
    panel.hudParts = {strip.GetComponent<RectTransform>(),
                      out.topList->gameObject().GetComponent<RectTransform>(),
                      out.eatFeed->gameObject().GetComponent<RectTransform>()};
    panel.mainCamera = out.mainCamera;
    panel.damagedImage = &damaged;
    panel.textLevelUpContainer = &up;
    panel.textLevelDownContainer = &down;
    // Switched off last, when the pointers have been gathered. The root with the controller stays
    // active, so the controller can switch its container on again.
    container.SetActive(false);
    out.gamePanel = &panel;
}

// Builds the lobby. The transparent play area comes first, so the store and difficulty buttons lie
// in front of it and take their own presses, while a press elsewhere falls through to the area and
// counts as a tap to play.
void BuildMainPanel(engine::Scene& scene, GameObject& canvas, const InterfaceContent& layout,
                    const InterfaceAssets& assets, InterfaceObjects& out) {
    GameObject& root = PanelRoot(scene, "MainPanelController", canvas);
    GameObject& container = Element(scene, "MainPanel", root, kStretch);
    const glm::vec4 text = layout.Color("Text");

    GameObject& area = Element(scene, "MainPlayArea", container, kStretch);
    AddImage(area, glm::vec4(0.0f), "", true);
    engine::PointerDownTrigger& trigger = area.AddComponent<engine::PointerDownTrigger>();
    // The trigger goes both to the output structure and to the controller, so code outside the
    // panel can listen for the same press.
    out.playArea = &trigger;

    GameObject& tap = Element(scene, "MainTapText", container, layout.Rect("MainTapText"));
    // Takes no pointers, like other text, so pressing the words themselves also reaches the play
    // area behind them.
    AddText(tap, "TAP TO PLAY", layout.FontSize("MainTapText"), text);

    GameObject& store =
        Element(scene, "MainStoreButton", container, layout.Rect("MainStoreButton"));
    engine::Button& storeButton = AddButton(scene, store, layout, "", layout.Color("Button"));
    GameObject& icon = Element(scene, "MainStoreIcon", store, kStretch);
    AddImage(icon, text, kStoreIconSprite);
    // A child of the store button, so it moves and scales together with it. The controller gets
    // the image and decides when it is visible.
    GameObject& badge = Element(scene, "MainNewSkinBadge", store, layout.Rect("MainNewSkinBadge"));
    engine::Image& badgeImage = AddImage(badge, layout.Color("Badge"), kCircleSprite);
    out.lobbyDifficulty =
        &AddDifficultySelector(scene, container, layout, assets, "Main", "DIFFICULTY");

    GameObject& levelBar = Element(scene, "MainLevelBar", container, layout.Rect("MainLevelBar"));
    engine::HorizontalLayoutGroup& row = levelBar.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 8;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    // The row centres its marks and neither sets their height nor stretches them, so a mark can be
    // taller than its neighbours. The controller receives a separate height for the current level
    // for that purpose.
    row.childControlHeight = false;
    row.childForceExpandHeight = false;
    row.childForceExpandWidth = false;
    LevelBarController& bar = levelBar.AddComponent<LevelBarController>();
    bar.defaultLevelMark = layout.Color("LevelMarkDefault");
    bar.currencyLevelHeight = layout.currencyLevelHeight;
    bar.markContainer = &levelBar;
    const UIRect mark = layout.Rect("MainLevelMark");
    // Stored in the controller and called after this statement, so the rectangle and the colour
    // are copied while the scene is held by reference and must outlive the controller. The colour
    // is the one in defaultLevelMark at this moment; changing that field later does not affect new
    // marks.
    bar.levelMarkTemplate =
        [&scene, mark, color = bar.defaultLevelMark](GameObject& parent) -> engine::LayoutElement& {
        GameObject& go = Element(scene, "MainLevelMark", parent, mark);
        AddImage(go, color, kBarSprite);
        engine::LayoutElement& e = go.AddComponent<engine::LayoutElement>();
        // The preferred size repeats the mark's rectangle, giving the row's layout group the same
        // measurements the mark was placed with.
        e.preferredWidth = mark.size.x;
        e.preferredHeight = mark.size.y;
        return e;
    };
    // One mark per level a kraken can reach.
    for (int i = 0; i < DependencyContainer::MAX_PLAYER_LEVEL; ++i) {
        // The template and the container must be set before this loop, since the marks are made
        // from them. GetFreeMark can return null, and such a turn is skipped.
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
    // By now the marks exist inside the container, so they are hidden along with the rest of the
    // lobby until the panel is shown.
    container.SetActive(false);
    out.mainPanel = &panel;
}

// One card of the store: number, picture, name and price on the left, buy or select on the right,
// and the star that marks a skin bought but not yet worn.
SkinViewItem& BuildSkinCard(engine::Scene& scene, GameObject& parent,
                            const InterfaceContent& layout, const InterfaceAssets& assets) {
    const UIRect cardRect = layout.Rect("StoreCard");
    GameObject& card = Element(scene, "StoreCard", parent, cardRect);
    AddImage(card, layout.Color("StoreCard"), kPanelSprite);
    // The list sets the height of its entries from their preferred height, so the card has to
    // state its own. The height of its rectangle is used, which keeps the card's size in one place
    // in the layout.
    card.AddComponent<engine::LayoutElement>().preferredHeight = cardRect.size.y;
    const glm::vec4 text = layout.Color("Text");

    GameObject& picture = Element(scene, "StoreCardPicture", card, layout.Rect("StoreCardPicture"));
    // White leaves the picture's own colours unchanged. It has no sprite yet; the item receives
    // the image and supplies one, and the aspect is kept because the slot's shape need not match
    // the picture's.
    engine::Image& skinImage = AddImage(picture, glm::vec4(1.0f));
    skinImage.preserveAspect = true;
    GameObject& number = Element(scene, "StoreCardIndex", card, layout.Rect("StoreCardIndex"));
    AddImage(number, layout.Color("Window"), kCircleSprite);
    GameObject& numberText = Element(scene, "StoreCardIndexText", number, kStretch);
    engine::Text& indexText = AddText(numberText, "1", layout.FontSize("StoreCardIndex"), text);
    GameObject& marker = Element(scene, "StoreCardNew", card, layout.Rect("StoreCardNew"));
    engine::Image& newImage = AddImage(marker, layout.Color("Accent"), kNewSprite);
    newImage.preserveAspect = true;

    GameObject& name = Element(scene, "StoreCardName", card, layout.Rect("StoreCardName"));
    engine::Text& nameText =
        AddText(name, "", layout.FontSize("StoreCardName"), text, engine::TextAnchor::MiddleLeft);
    GameObject& price = Element(scene, "StoreCardPrice", card, layout.Rect("StoreCardPrice"));
    engine::Text& priceText = AddText(price, "$0", layout.FontSize("StoreCardPrice"),
                                      layout.Color("Accent"), engine::TextAnchor::MiddleLeft);

    GameObject& buy = Element(scene, "StoreCardBuyButton", card, layout.Rect("StoreCardButton"));
    engine::Button& buyButton = AddButton(scene, buy, layout, "", layout.Color("Button"));
    GameObject& buyCaption = Element(scene, "StoreCardBuyLabel", buy, kStretch);
    AddText(buyCaption, "BUY", layout.FontSize("StoreButton"), text);
    // Both buttons use the "StoreCardButton" rectangle, so they occupy the same spot, and the
    // select button, created second, would cover the buy button if both were active. The item
    // holds both and chooses between them.
    GameObject& select =
        Element(scene, "StoreCardSelectButton", card, layout.Rect("StoreCardButton"));
    engine::Button& selectButton =
        AddButton(scene, select, layout, "", layout.Color("StoreSelect"));
    GameObject& selectCaption = Element(scene, "StoreCardSelectLabel", select, kStretch);
    engine::Text& selectText =
        AddText(selectCaption, "Select", layout.FontSize("StoreButton"), text);
    // Greyed and see-through when they cannot be pressed.
    for (engine::Button* b : {&buyButton, &selectButton})
        b->disabledColor = layout.Color("StoreDisabled");

    SkinViewItem& item = card.AddComponent<SkinViewItem>();
    item.playerStorageSO = assets.playerStorage;
    item.indexText = &indexText;
    item.nameText = &nameText;
    item.priceText = &priceText;
    // The caption is passed separately from the button because its words depend on the state of
    // the skin, while "BUY" stays fixed and needs no pointer.
    item.selectTextButton = &selectText;
    item.skinImage = &skinImage;
    item.newImage = &newImage;
    item.buttonBuy = &buyButton;
    item.buttonSelect = &selectButton;
    return item;
}

// The store over the dimmed lobby: a window with a title, a close button and a scrolling list of
// cards.
void BuildStorePanel(engine::Scene& scene, GameObject& canvas, const InterfaceContent& layout,
                     const InterfaceAssets& assets, InterfaceObjects& out) {
    GameObject& root = PanelRoot(scene, "StorePanelController", canvas);
    GameObject& container = Element(scene, "StorePanel", root, kStretch);
    // The dimming starts transparent, and its final colour goes to the controller as
    // backgroundDefaultColor, so it can fade in. It takes pointers from the start, so while the
    // store is open a press beside the window does not reach the lobby.
    engine::Image& dim = AddImage(container, glm::vec4(0.0f), "", true);
    GameObject& window = Element(scene, "StoreWindow", container, layout.Rect("StoreWindow"));
    // The window takes pointers as well, so a press on an empty part of it stops there and does
    // not land on the dimming behind.
    AddImage(window, layout.Color("Window"), kPanelSprite, true);
    GameObject& title = Element(scene, "StoreTitle", window, layout.Rect("StoreTitle"));
    AddText(title, "SKINS", layout.FontSize("StoreTitle"), layout.Color("Accent"));
    GameObject& close = Element(scene, "StoreCloseButton", window, layout.Rect("StoreCloseButton"));
    engine::Button& closeButton = AddButton(scene, close, layout, "", layout.Color("BarBack"));
    GameObject& cross = Element(scene, "StoreCloseIcon", close, kStretch);
    AddImage(cross, layout.Color("Text"), kCloseSprite);

    GameObject& view = Element(scene, "StoreList", window, layout.Rect("StoreList"));
    // The helper returns the scroll view, but the cards belong under its content, whose layout
    // group stacks them. Spacing is 16 and padding 14.
    GameObject& content =
        AddVerticalScrollList(scene, view, "StoreList", layout.Color("BarBack"), 16, 14)
            .content->gameObject();

    StorePanelController& panel = root.AddComponent<StorePanelController>();
    panel.playerStorageSO = assets.playerStorage;
    panel.shopStorageSO = assets.storeStorage;
    panel.backgroundDefaultColor = layout.Color("Dim");
    panel.panelContainer = container.GetComponent<RectTransform>();
    panel.panelStoreContainer = window.GetComponent<RectTransform>();
    panel.backgroundImage = &dim;
    // Called when a card is needed, which may be long after this method has returned. The layout
    // and assets are therefore copied into the closure, whereas the scene is held by reference and
    // must live longer than the panel.
    panel.skinViewPrefab = [&scene, layout, assets](GameObject& under) -> SkinViewItem& {
        return BuildSkinCard(scene, under, layout, assets);
    };
    panel.skinsContent = content.GetComponent<RectTransform>();
    panel.buttonClose = &closeButton;
    // No card exists yet at this point: this method supplies the means to build them, and the
    // controller decides how many to make.
    container.SetActive(false);
    out.storePanel = &panel;
}

// The info bar over every panel: the coin counter, the settings switches and, above all, the
// coins flying to the counter.
void BuildInfoBar(engine::Scene& scene, GameObject& canvas, const InterfaceContent& layout,
                  const InterfaceAssets& assets, InterfaceObjects& out) {
    // The parts are created in drawing order: the backing, the bar with the counter, the settings
    // panel and the flying coins. The backing and the settings panel are siblings of the bar's
    // container, so switching the container off does not affect them.
    GameObject& root = PanelRoot(scene, "InfoBarController", canvas);
    const glm::vec4 text = layout.Color("Text");

    // Behind the open settings panel, so a touch beside it reaches nothing else.
    GameObject& backing = Element(scene, "InfoBarSettingsBacking", root, kStretch);
    glm::vec4 dim = layout.Color("Dim");
    // Only the alpha is halved, so the backing is the same colour as the dimming elsewhere but
    // lighter: an alpha of 0.6 becomes 0.3. The change is made to a local copy and leaves the
    // layout's colour as it was.
    dim.w *= 0.5f;
    AddImage(backing, dim, "", true);

    GameObject& container = Element(scene, "InfoBar", root, layout.Rect("InfoBar"));
    GameObject& top = Element(scene, "InfoBarTop", container, layout.Rect("InfoBarTop"));
    AddImage(top, layout.Color("Strip"));
    GameObject& gear =
        Element(scene, "InfoBarSettingsButton", top, layout.Rect("InfoBarSettingsButton"));
    engine::Button& settingsButton = AddButton(scene, gear, layout, "", layout.Color("BarBack"));
    GameObject& gearIcon = Element(scene, "InfoBarSettingsIcon", gear, kStretch);
    AddImage(gearIcon, text, kGearSprite).preserveAspect = true;
    GameObject& coin = Element(scene, "InfoBarCoinIcon", top, layout.Rect("InfoBarCoinIcon"));
    AddImage(coin, glm::vec4(1.0f), kCoinSprite).preserveAspect = true;
    GameObject& coins = Element(scene, "InfoBarCoins", top, layout.Rect("InfoBarCoins"));
    engine::Text& counter = AddText(coins, "$0", layout.FontSize("InfoBarCoins"),
                                    layout.Color("Accent"), engine::TextAnchor::MiddleRight);

    GameObject& panel =
        Element(scene, "InfoBarSettingsPanel", root, layout.Rect("InfoBarSettingsPanel"));
    AddImage(panel, layout.Color("Window"), kPanelSprite, true);
    GameObject& content = Element(scene, "InfoBarSettingsContent", panel, kStretch);
    // Makes a switch with an icon and a cross over it for the off state. The cross starts hidden,
    // so a switch reads as on until the controller applies the stored setting. The cross is
    // returned through offMark, a reference to the caller's pointer, and the button as the result.
    const auto toggle = [&](const char* name, const char* sprite, GameObject*& offMark) {
        GameObject& go = Element(scene, name, content, layout.Rect(name));
        engine::Button& button = AddButton(scene, go, layout, "", layout.Color("Button"));
        GameObject& icon = Element(scene, std::string(name) + "Icon", go, kStretch);
        AddImage(icon, text, sprite).preserveAspect = true;
        GameObject& off =
            Element(scene, std::string(name) + "Off", go, layout.Rect("InfoBarOffMark"));
        AddImage(off, layout.Color("Badge"), kCloseSprite).preserveAspect = true;
        off.SetActive(false);
        offMark = &off;
        return &button;
    };

    // Created after the strip and the settings panel, so coins inside it draw over both. It has no
    // graphic, so it does not block touches on the buttons under it.
    GameObject& bullets = Element(scene, "InfoBarFlyingCoins", root, kStretch);
    const UIRect iconRect = layout.Rect("InfoBarFlyingCoin");

    InfoBarController& bar = root.AddComponent<InfoBarController>();
    bar.playerStorageSO = assets.playerStorage;
    bar.gameStorageSO = assets.gameStorage;
    bar.container = &container;
    bar.currencySoft = &counter;
    bar.settingsButton = &settingsButton;
    bar.topBarContainer = top.GetComponent<RectTransform>();
    // The controller has to exist before these calls, since they write the off marks straight into
    // its fields. The buttons are created now, later than the coins' container, yet still draw
    // under it because they belong to the settings panel.
    bar.musicButton = toggle("InfoBarMusicButton", kMusicSprite, bar.imageMusicOff);
    bar.soundButton = toggle("InfoBarSoundButton", kSoundSprite, bar.imageSoundOff);
    bar.vibrationButton = toggle("InfoBarVibrationButton", kVibrationSprite, bar.imageVibrationOff);
    // Makes one coin for the flight, under whichever parent the caller passes. The rectangle is
    // copied into the closure and the scene is referenced, so the scene must outlive the
    // controller.
    bar.iconTemplate = [&scene, iconRect](GameObject& parent) -> RectTransform& {
        GameObject& icon = Element(scene, "InfoBarFlyingCoin", parent, iconRect);
        AddImage(icon, glm::vec4(1.0f), kCoinSprite).preserveAspect = true;
        return *icon.GetComponent<RectTransform>();
    };
    bar.bulletsContainer = &bullets;
    // The coins aim at the icon beside the counter, not at the number, so moving the icon in the
    // layout also moves the end of their flight.
    bar.targetBullets = coin.GetComponent<RectTransform>();
    bar.settingsPanel = panel.GetComponent<RectTransform>();
    bar.settingsContainer = content.GetComponent<RectTransform>();
    bar.backgroundImage = &backing;
    bar.mainCamera = out.mainCamera;
    // Hides the strip with the counter. The root stays active, and with it the controller that can
    // show the strip again.
    container.SetActive(false);
    out.infoBar = &bar;
}

// One row of the standings: badge, skin icon, nickname and score over its background, and the
// sparkle the first row wears.
TopListItem& BuildStandingsRow(engine::Scene& scene, GameObject& parent,
                               const InterfaceContent& layout) {
    const UIRect rowRect = layout.Rect("ResultRow");
    GameObject& row = Element(scene, "ResultRow", parent, rowRect);
    engine::Image& background = AddImage(row, layout.Color("ResultRowEnemy"), kPanelSprite);
    engine::LayoutElement& size = row.AddComponent<engine::LayoutElement>();
    // Gives the list a height for this row, as its layout group works from preferred heights.
    size.preferredHeight = rowRect.size.y;
    // Comes right after the background, so it shines over the row's colour but behind the badge,
    // the icon and the text created below. Its alpha is lowered to 0.45 so the background still
    // shows through.
    GameObject& sparkle = Element(scene, "ResultRowSparkle", row, layout.Rect("ResultRowSparkle"));
    glm::vec4 shine = layout.Color("Accent");
    shine.w = 0.45f;
    AddImage(sparkle, shine, kShineSprite);
    GameObject& place = Element(scene, "ResultRowPlace", row, layout.Rect("ResultRowPlace"));
    engine::Image& badge = AddImage(place, glm::vec4(1.0f));
    badge.preserveAspect = true;
    GameObject& placeNumber = Element(scene, "ResultRowPlaceNumber", place, kStretch);
    engine::Text& placeText =
        AddText(placeNumber, "", layout.FontSize("ResultRow"), layout.Color("Text"));
    // The number lies over the badge picture and starts switched off, leaving the picture as the
    // default. The item holds both and can show the number for a place that has no picture.
    placeNumber.SetActive(false);
    GameObject& hero = Element(scene, "ResultRowHero", row, layout.Rect("ResultRowHero"));
    engine::Image& icon = AddImage(hero, glm::vec4(1.0f));
    icon.preserveAspect = true;
    const float font = layout.FontSize("ResultRow");
    const glm::vec4 text = layout.Color("Text");
    GameObject& name = Element(scene, "ResultRowName", row, layout.Rect("ResultRowName"));
    engine::Text& nickname = AddText(name, "", font, text, engine::TextAnchor::MiddleLeft);
    nickname.ellipsis = true;
    GameObject& points = Element(scene, "ResultRowScore", row, layout.Rect("ResultRowScore"));
    engine::Text& score = AddText(points, "0", font, text, engine::TextAnchor::MiddleRight);
    GameObject& levelBox = Element(scene, "ResultRowLevel", row, layout.Rect("ResultRowLevel"));
    engine::Text& level =
        AddText(levelBox, "", font, layout.Color("Accent"), engine::TextAnchor::MiddleRight);

    // The component sits on the row object that also carries the LayoutElement, so deactivating
    // the item's object takes the whole row out of the list.
    TopListItem& item = row.AddComponent<TopListItem>();
    item.backgroundImage = &background;
    item.nicknameText = &nickname;
    item.scoreText = &score;
    item.levelText = &level;
    item.heroImage = &icon;
    item.placeImage = &badge;
    item.placeText = &placeText;
    item.particleTop = &sparkle;
    return item;
}

// The standings: a scroll view over the rows, and the continue button, in one root that pops in
// and shrinks away.
TopListLevelEnd& BuildStandings(engine::Scene& scene, GameObject& parent,
                                const InterfaceContent& layout, const InterfaceAssets& assets) {
    // The list and the continue button share this root, so scaling or hiding the root moves both
    // together, apart from the verdict and the coins in the window.
    GameObject& root = Element(scene, "ResultTopList", parent, layout.Rect("ResultTopList"));
    GameObject& view = Element(scene, "ResultTopListView", root, layout.Rect("ResultTopListView"));
    engine::ScrollRect& scroll =
        AddVerticalScrollList(scene, view, "ResultTopList", layout.Color("BarBack"), 10, 12);
    GameObject& content = scroll.content->gameObject();

    GameObject& next =
        Element(scene, "ResultContinueButton", root, layout.Rect("ResultContinueButton"));
    engine::Button& continueButton = AddButton(scene, next, layout, "", layout.Color("Button"));
    GameObject& caption = Element(scene, "ResultContinueLabel", next, kStretch);
    AddText(caption, "CONTINUE", layout.FontSize("ResultButton"), layout.Color("Text"));

    TopListLevelEnd& list = root.AddComponent<TopListLevelEnd>();
    list.dependencyContainerSO = assets.dependencyContainer;
    list.backgroundColorPlayer = layout.Color("ResultRowPlayer");
    list.backgroundColorEnemy = layout.Color("ResultRowEnemy");
    list.listContent = &content;
    // Rows are made when the standings are filled, so the layout is copied into the closure. The
    // scene is kept by reference and has to outlive the list.
    list.itemTemplate = [&scene, layout](GameObject& under) -> TopListItem& {
        return BuildStandingsRow(scene, under, layout);
    };
    // The order of the layout's badges is kept, so the position of a sprite in placeImages is its
    // position in the layout. Reordering the layout's list reorders the badges shown.
    for (const PlaceBadge& badge : layout.placeImages)
        list.placeImages.push_back(badge.sprite);
    list.buttonContinue = &continueButton;
    list.scrollRect = &scroll;
    return list;
}

// Builds the end-of-level screen: a verdict, the level and coins earned, the standings and a back
// button in one window over the dimmed game. The standings are a component of their own with their
// own continue button, and the controller drives them through topListLevelEnd. Texts start with
// neutral values such as "x0", to be replaced when a result is shown.
void BuildResultPanel(engine::Scene& scene, GameObject& canvas, const InterfaceContent& layout,
                      const InterfaceAssets& assets, InterfaceObjects& out) {
    GameObject& root = PanelRoot(scene, "ResultPanelController", canvas);
    GameObject& container = Element(scene, "ResultPanel", root, kStretch);
    // Unlike the store's, this dimming has its final colour from the start and is not passed to
    // the controller, so it appears and vanishes with the container.
    AddImage(container, layout.Color("Dim"), "", true);
    GameObject& window = Element(scene, "ResultWindow", container, layout.Rect("ResultWindow"));
    AddImage(window, layout.Color("Window"), kPanelSprite, true);
    const glm::vec4 text = layout.Color("Text");
    const glm::vec4 accent = layout.Color("Accent");

    GameObject& party =
        Element(scene, "ResultWinParticles", window, layout.Rect("ResultWinParticles"));
    // The first child of the window, so the glow lies on the window's face but behind the verdict
    // and the other text.
    AddImage(party, accent, kGlowSprite);
    GameObject& verdict = Element(scene, "ResultVerdict", window, layout.Rect("ResultVerdict"));
    engine::Text& verdictTitle = AddText(verdict, "", layout.FontSize("ResultVerdict"), accent);
    verdictTitle.ellipsis = true;  // "EATEN BY" a long name
    GameObject& because =
        Element(scene, "ResultVerdictDetail", window, layout.Rect("ResultVerdictDetail"));
    engine::Text& verdictDetail =
        AddText(because, "", layout.FontSize("ResultVerdictDetail"), text);
    GameObject& caption =
        Element(scene, "ResultLevelCaption", window, layout.Rect("ResultLevelCaption"));
    // The caption is aligned right and the number after it left, so the two meet in the middle and
    // the gap between them stays the same for "1" and "12".
    AddText(caption, "LEVEL", layout.FontSize("ResultLevel"), text,
            engine::TextAnchor::MiddleRight);
    GameObject& number = Element(scene, "ResultLevelText", window, layout.Rect("ResultLevelText"));
    engine::Text& levelText = AddText(number, "1", layout.FontSize("ResultLevel"), accent,
                                      engine::TextAnchor::MiddleLeft);
    GameObject& coin = Element(scene, "ResultCoinIcon", window, layout.Rect("ResultCoinIcon"));
    AddImage(coin, glm::vec4(1.0f), kCoinSprite).preserveAspect = true;
    GameObject& coins = Element(scene, "ResultCoinsText", window, layout.Rect("ResultCoinsText"));
    engine::Text& coinsText = AddText(coins, "x0", layout.FontSize("ResultCoins"), accent,
                                      engine::TextAnchor::MiddleLeft);

    TopListLevelEnd& standings = BuildStandings(scene, window, layout, assets);

    GameObject& back = Element(scene, "ResultBackButton", window, layout.Rect("ResultBackButton"));
    engine::Button& backButton = AddButton(scene, back, layout, "", layout.Color("BarBack"));
    GameObject& backIcon = Element(scene, "ResultBackIcon", back, kStretch);
    AddImage(backIcon, text, kBackSprite).preserveAspect = true;

    ResultPanelController& panel = root.AddComponent<ResultPanelController>();
    panel.panelContainer = &container;
    panel.playerStorageSO = assets.playerStorage;
    panel.gameStorageSO = assets.gameStorage;
    panel.dependencyContainerSO = assets.dependencyContainer;
    panel.levelText = &levelText;
    panel.winParticles = &party;
    panel.coinsText = &coinsText;
    panel.topListLevelEnd = &standings;
    panel.backButton = &backButton;
    panel.verdictTitle = &verdictTitle;
    panel.verdictDetail = &verdictDetail;
    // The verdict's title is created in the winning colour; both colours go to the controller so
    // it can recolour the title for a loss.
    panel.winColor = accent;
    panel.loseColor = layout.Color("Badge");
    panel.window = window.GetComponent<RectTransform>();
    // Only the size is taken from this layout entry; its anchors and position are not used. The
    // controller has the window's rectangle, so it can switch to the smaller size and needs to
    // remember the full one itself to return to it.
    panel.compactWindowSize = layout.Rect("ResultWindowCompact").size;
    container.SetActive(false);
    out.resultPanel = &panel;
}

// Builds the request for a rating. Its three buttons lead to the controller, which gets the parts
// of the store link and the opener for it from the layout and the assets, so nothing about the
// store is fixed here.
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
    // The three objects are placed first and become buttons further down, straight into the
    // controller's fields. Their order as siblings comes from these lines and not from the order
    // of the AddButton calls.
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
    // The close button is made without a caption, so the cross is its only content. It takes no
    // pointers and leaves the press to the button beneath.
    GameObject& cross = Element(scene, "RateCloseIcon", close, kStretch);
    AddImage(cross, layout.Color("Text"), kCloseSprite);
    popup.storeLinkPrefix = layout.storeLinkPrefix;
    popup.applicationIdentifier = layout.applicationIdentifier;
    popup.urlOpener = assets.urlOpener;
    container.SetActive(false);
    out.ratePopup = &popup;
}

// The desktop's pause over everything: resume, the three switches, the nickname and quit.
void BuildPausePanel(engine::Scene& scene, GameObject& canvas, const InterfaceContent& layout,
                     const InterfaceAssets& assets, InterfaceObjects& out) {
    GameObject& root = PanelRoot(scene, "PausePanelController", canvas);
    GameObject& container = Element(scene, "PausePanel", root, kStretch);
    AddImage(container, layout.Color("Dim"), "", true);
    GameObject& window = Element(scene, "PauseWindow", container, layout.Rect("PauseWindow"));
    AddImage(window, layout.Color("Window"), kPanelSprite, true);
    const glm::vec4 text = layout.Color("Text");
    GameObject& title = Element(scene, "PauseTitle", window, layout.Rect("PauseTitle"));
    AddText(title, "PAUSED", layout.FontSize("PauseTitle"), text);
    // The name is both the object's name and its layout key, and the colour is passed as a key
    // too, so a button of this window is described by three strings.
    const auto button = [&](const char* name, const char* caption, const char* color) {
        GameObject& go = Element(scene, name, window, layout.Rect(name));
        return &AddButton(scene, go, layout, caption, layout.Color(color));
    };
    // Works like the switches of the info bar and shares their "InfoBarOffMark" rectangle, so
    // changing that layout entry moves the crosses in both places. The buttons are direct children
    // of the window here.
    const auto toggle = [&](const char* name, const char* sprite, GameObject*& offMark) {
        GameObject& go = Element(scene, name, window, layout.Rect(name));
        engine::Button& b = AddButton(scene, go, layout, "", layout.Color("Button"));
        GameObject& icon = Element(scene, std::string(name) + "Icon", go, kStretch);
        AddImage(icon, text, sprite).preserveAspect = true;
        GameObject& off =
            Element(scene, std::string(name) + "Off", go, layout.Rect("InfoBarOffMark"));
        AddImage(off, layout.Color("Badge"), kCloseSprite).preserveAspect = true;
        off.SetActive(false);
        offMark = &off;
        return &b;
    };

    PausePanelController& pause = root.AddComponent<PausePanelController>();
    pause.playerStorageSO = assets.playerStorage;
    pause.dependencyContainerSO = assets.dependencyContainer;
    pause.panelContainer = &container;
    pause.resumeButton = button("PauseResumeButton", "RESUME", "Button");
    // Each call fills two fields, the button by assignment and the off mark by reference, which is
    // why the controller is added before its buttons are made.
    pause.musicButton = toggle("PauseMusicButton", kMusicSprite, pause.imageMusicOff);
    pause.soundButton = toggle("PauseSoundButton", kSoundSprite, pause.imageSoundOff);
    pause.vibrationButton =
        toggle("PauseVibrationButton", kVibrationSprite, pause.imageVibrationOff);
    pause.quitButton = button("PauseQuitButton", "QUIT", "BarBack");
    GameObject& label =
        Element(scene, "PauseNicknameLabel", window, layout.Rect("PauseNicknameLabel"));
    // The small heading is derived from the nickname's font size, at seven tenths of it: 50 for
    // the name gives 35 here. Changing the one entry in the layout keeps the two in proportion.
    AddText(label, "YOUR NAME", layout.FontSize("PauseNickname") * 0.7f, layout.Color("Accent"));
    GameObject& field =
        Element(scene, "PauseNicknameField", window, layout.Rect("PauseNicknameField"));
    // The field is a button, so pressing it is what begins the editing, and the text inside is a
    // separate child the controller rewrites. The text starts empty, and the nickname object
    // passed below is where the name comes from.
    pause.nicknameField = &AddButton(scene, field, layout, "", layout.Color("BarBack"));
    GameObject& name = Element(scene, "PauseNicknameText", field, kStretch);
    pause.nicknameText = &AddText(name, "", layout.FontSize("PauseNickname"), text);
    pause.nicknameSO = assets.nickname;
    // Uses the same setting object as the lobby's selector. The longer label tells the player when
    // a change made during a level takes effect.
    out.pauseDifficulty = &AddDifficultySelector(scene, window, layout, assets, "Pause",
                                                 "DIFFICULTY \xC2\xB7 FROM THE NEXT LEVEL");
    out.pausePanel = &pause;
}

// Builds the loading screen shown over the game: the title, a progress bar and the build version.
// It takes pointers over the whole canvas, so nothing beneath can be pressed while it is up.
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
    // How long the bar takes to fill comes from the layout and not from real loading progress
    // reported here. The slider itself runs from 0 to 1.
    promo.fillingTime = layout.fillingTime;
    promo.buildVersionText = &versionText;
    container.SetActive(false);
    out.promoPanel = &promo;
}

}  // namespace

// Creates the real camera, the virtual cameras it can follow and the director that chooses among
// them. Its results include out.mainCamera, which BuildInterface passes on to the feed, the game
// panel and the info bar; called the other way round, those would be given whatever the field held
// before.
void BuildCameras(engine::Scene& scene, const InterfaceContent& layout,
                  const InterfaceAssets& assets, InterfaceObjects& out) {
    GameObject& main = scene.CreateObject("Main Camera");
    main.tag = "MainCamera";
    main.transform.SetLocalPosition(layout.mainCameraPosition);
    engine::Camera& camera = main.AddComponent<engine::Camera>();
    camera.fieldOfView = layout.mainCameraFieldOfView;
    // The brain takes its picture from the virtual cameras. A default blend time of zero means
    // that a change between them is a cut and not a glide, unless something sets another blend.
    main.AddComponent<engine::CameraBrain>().defaultBlend.time = 0;
    out.mainCamera = &camera;

    // The virtual cameras exist before their director wakes and picks the lobby one.
    GameObject& rig = scene.CreateObject("VirtualCameras");
    // Collected in a local list first, because the director that will own it must not exist until
    // the virtual cameras do.
    std::vector<CameraSetting> settings;
    for (const auto& [type, cam] : layout.cameras) {
        // One virtual camera for each entry in the layout, named after its type, so a new entry
        // needs no change here. All of them hang under one rig object to keep the scene's top
        // level tidy.
        GameObject& go = scene.CreateObject("CM " + std::string(ToString(type)), &rig);
        go.transform.SetLocalPosition(cam.position);
        go.transform.SetLocalEulerAngles(cam.eulerAngles);
        engine::VirtualCamera& vc = go.AddComponent<engine::VirtualCamera>();
        vc.followOffset = cam.followOffset;
        vc.lookAtOffset = cam.lookAtOffset;
        vc.followDamping = cam.followDamping;
        vc.fieldOfView = cam.fieldOfView;
        // Starts without noise, so the camera is still. The director receives the shake profiles
        // below and can apply one when a shake is asked for.
        vc.noiseProfile = nullptr;
        settings.push_back({type, &vc});
    }
    CineCameraController& director =
        scene.CreateObject("CineCameraController").AddComponent<CineCameraController>();
    director.dependencyContainerSO = assets.dependencyContainer;
    // The pairs of type and pointer are moved, leaving the local list empty; it is not used after
    // this.
    director.cameraSettings = std::move(settings);
    for (const ShakeLayout& s : layout.shakes) {
        // The layout names a noise profile by text and Find turns it into the object, once, while
        // building. The gains for amplitude and frequency are copied beside it, so two shakes can
        // share a profile and differ in strength.
        director.shakeProfile.push_back({s.shakeType, engine::NoiseProfile::Find(s.noiseProfile),
                                         s.amplitudeGain, s.frequencyGain});
    }
    out.cameraDirector = &director;

    // The second, simpler rig: nothing drives it, so it only corrects its lens on the first frame.
    GameObject& ortho = scene.CreateObject("OrthographicCameraRig");
    ortho.transform.SetLocalPosition(layout.mainCameraPosition);
    engine::Camera& orthoCamera = ortho.AddComponent<engine::Camera>();
    orthoCamera.fieldOfView = layout.mainCameraFieldOfView;
    // Disabled so that it does not compete with the main camera, which stands at the same position
    // with the same field of view.
    orthoCamera.SetEnabled(false);
    CameraController& controller = ortho.AddComponent<CameraController>();
    controller.orthographicSize = layout.orthographicSize;
    out.cameraRig = &controller;
}

// Creates the canvas and calls the panel builders in the order they should cover one another. It
// expects out.mainCamera from BuildCameras. Moving a call changes both what is seen and what a
// touch reaches, as a graphic in front takes the press first.
void BuildInterface(engine::Scene& scene, const InterfaceContent& layout,
                    const InterfaceAssets& assets, InterfaceObjects& out) {
    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    // The size in which the layout's numbers are written. With Expand the smaller of the two
    // ratios sets the scale: a screen of 1080 by 2400 has ratios 1 and 1.25, so the scale is 1 and
    // the canvas is 1080 by 2400. At 1920 by 1080 the ratios are about 1.78 and 0.5625, so the
    // canvas is about 3413 by 1920.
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
    // Arrows draw over the sea and under the HUD: the joystick's pad covers an arrow, never the
    // other way round, and the arrows keep below the strip with the timer and the top list.
    out.indicators = BuildIndicators(scene, canvasObject, layout, assets.dependencyContainer);
    // Sets out.topList, out.eatFeed, out.joystick and out.tutorial along the way, so these are
    // available to the caller once this line has run.
    BuildGamePanel(scene, canvasObject, layout, assets, out);
    // The indicator had to be created before the HUD to draw under it, so it could not be told
    // about the strip and the list at that time. They are looked up by name now that they exist; a
    // renamed part would not be found and would be left out without an error, and arrows would no
    // longer keep clear of it.
    for (const char* part : {"GameTopStrip", "GameTopList"}) {
        if (GameObject* go = canvasObject.FindChild(part)) {
            out.indicators.offScreenIndicator->keepBelow.push_back(
                go->GetComponent<RectTransform>());
        }
    }
    BuildMainPanel(scene, canvasObject, layout, assets, out);
    // Comes after the lobby because the store opens on top of it, with its dimming between the
    // two.
    BuildStorePanel(scene, canvasObject, layout, assets, out);
    BuildResultPanel(scene, canvasObject, layout, assets, out);
    // After the lobby, the store and the results, so the coin counter stays visible over them. The
    // rating request, the loading screen and the pause are created later and cover it.
    BuildInfoBar(scene, canvasObject, layout, assets, out);
    BuildRatePopup(scene, canvasObject, layout, assets, out);
    BuildPromoPanel(scene, canvasObject, layout, assets, out);
    // Last, so that the pause lies in front of everything else on the canvas, the loading screen
    // included, and gets touches first.
    BuildPausePanel(scene, canvasObject, layout, assets, out);
}

}  // namespace game
