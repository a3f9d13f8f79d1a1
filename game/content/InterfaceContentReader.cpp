/*
 * Reads the interface file into an InterfaceContent and answers later lookups by name. The name
 * lists decide what the file must hold: the reader walks them together with the skin store's lists
 * and stores a rect, font size or colour under each name. Rect, FontSize and Color then search
 * those maps and throw on a name that was never listed. Nested objects are read through their own
 * JsonReader, which is finished before the next section starts.
 */
#include "game/content/InterfaceContentReader.h"

#include <stdexcept>

#include "engine/camera/NoiseProfile.h"
#include "game/content/JsonReader.h"

namespace game {

// Adding a name here makes it required in the file at once. An element that is in neither this
// list nor kStoreRectNames gets no entry, and Rect throws for it.
const std::vector<std::string> kInterfaceRectNames = {
    "Backdrop",
    "BackdropTitle",
    "InfoBar",
    "ResultWindow",
    "ResultWindowCompact",
    "StoreWindow",
    "PromoLogo",
    "PromoLoadingBar",
    "PromoVersion",
    "MainTapText",
    "MainStoreButton",
    "MainNewSkinBadge",
    "MainDifficultyLabel",
    "MainDifficultyButton",
    "MainLevelBar",
    "MainLevelMark",
    "GameTopStrip",
    "GameTimer",
    "GameProgressBar",
    "GameLevelLabel",
    "GameLevelUpText",
    "GameLevelDownText",
    "GameTutorial",
    "GameTutorialHand",
    "GameTutorialText",
    "GameJoystickPad",
    "GameJoystickHandle",
    "RateWindow",
    "RateTitle",
    "RateGoodButton",
    "RateNotGoodButton",
    "RateCloseButton",
    "IndicatorArrow",
    "IndicatorBox",
    "IndicatorLevelText",
    "GameTopList",
    "GameTopRow",
    "GameTopRowPlace",
    "GameTopRowName",
    "GameTopRowScore",
    "GameTopRowLevel",
    "GameEatFeed",
    "GameEatFeedLine",
    "GameCoinsRise",
    "ResultWinParticles",
    "ResultVerdict",
    "ResultVerdictDetail",
    "ResultLevelCaption",
    "ResultLevelText",
    "ResultCoinIcon",
    "ResultCoinsText",
    "ResultTopList",
    "ResultTopListView",
    "ResultContinueButton",
    "ResultBackButton",
    "ResultRow",
    "ResultRowPlace",
    "ResultRowHero",
    "ResultRowName",
    "ResultRowScore",
    "ResultRowLevel",
    "ResultRowSparkle",
    "InfoBarTop",
    "InfoBarSettingsButton",
    "InfoBarCoinIcon",
    "InfoBarCoins",
    "InfoBarSettingsPanel",
    "InfoBarMusicButton",
    "InfoBarSoundButton",
    "InfoBarVibrationButton",
    "InfoBarOffMark",
    "InfoBarFlyingCoin",
    // The pause overlay.
    "PauseWindow",
    "PauseTitle",
    "PauseResumeButton",
    "PauseMusicButton",
    "PauseSoundButton",
    "PauseVibrationButton",
    "PauseNicknameLabel",
    "PauseNicknameField",
    "PauseDifficultyLabel",
    "PauseDifficultyButton",
    "PauseQuitButton",
};

// These names are separate from the rect names, even where they coincide. RateButton, for one, has
// a font size here but no rect of that name above.
const std::vector<std::string> kInterfaceFontNames = {
    "BackdropTitle",    "PromoLogo",       "PromoVersion",        "MainTapText",
    "GameTimer",        "GameLevelLabel",  "GameLevelCaption",    "GameTutorialText",
    "RateTitle",        "RateButton",      "StoreButton",         "IndicatorLevel",
    "GameTopRow",       "GameEatFeed",     "GameCoinsRise",       "ResultLevel",
    "ResultCoins",      "ResultVerdict",   "ResultVerdictDetail", "ResultRow",
    "ResultButton",     "InfoBarCoins",    "PauseTitle",          "PauseNickname",
    "DifficultyButton", "DifficultyLabel",
};

const std::vector<std::string> kInterfaceColorNames = {
    "Backdrop",       "BackdropDark",
    "Damaged",        "Text",
    "Accent",         "Strip",
    "Window",         "Dim",
    "Button",         "BarBack",
    "BarFill",        "JoystickPad",
    "JoystickHandle", "LevelMarkDefault",
    "Badge",          "Promo",
    "TopListPlayer",  "TopListEnemy",
    "TopListEmpty",   "ResultRowPlayer",
    "ResultRowEnemy",
};

// The reference points into the rects map. It stays valid while other names are added, but not
// beyond the life of this InterfaceContent or the removal of the entry.
const UIRect& InterfaceContent::Rect(const std::string& name) const {
    const auto it = rects.find(name);
    if (it == rects.end()) throw std::out_of_range("no layout for UI element " + name);
    return it->second;
}

float InterfaceContent::FontSize(const std::string& name) const {
    const auto it = fontSizes.find(name);
    if (it == fontSizes.end()) throw std::out_of_range("no font size for " + name);
    return it->second;
}

glm::vec4 InterfaceContent::Color(const std::string& name) const {
    const auto it = colors.find(name);
    if (it == colors.end()) throw std::out_of_range("no colour " + name);
    return it->second;
}

namespace {

// Canvas units of the 1080 x 1920 reference canvas; anchors and pivots are fractions of the
// parent and of the element.
const Range kCanvasOffset = Range::Between(-4000, 4000);
// Offsets are signed, sizes are not: 0 is accepted, a negative width or height is refused.
const Range kCanvasSize = Range::NonNegative(4000);

void ReadRect(JsonReader r, UIRect& out) {
    r.Read("anchorMin", out.anchorMin, Range::Fraction());
    r.Read("anchorMax", out.anchorMax, Range::Fraction());
    r.Read("pivot", out.pivot, Range::Fraction());
    r.Read("position", out.position, kCanvasOffset);
    r.Read("size", out.size, kCanvasSize);
    r.Finish();
}

const Range kWorldCoordinate = Range::Between(-10000, 10000);
// One full turn either way, so the same heading may be written as -90 or 270.
const Range kDegrees = Range::Between(-360, 360);
// Stops short of 0 and 180 degrees, where the tangent of the half angle is zero or unbounded and a
// perspective projection breaks down.
const Range kFieldOfView = Range::Between(1, 179).Because("degrees");

void ReadPool(JsonReader r, IndicatorPoolLayout& out) {
    r.Read("pooledAmount", out.pooledAmount);
    // Zero is a valid size: the default boxPool starts empty and does not grow.
    if (out.pooledAmount < 0) r.Fail("pooledAmount", "must not be negative");
    r.Read("willGrow", out.willGrow);
    r.Finish();
}

void ReadIndicators(JsonReader r, IndicatorsLayout& out) {
    r.Read("screenBoundOffset", out.screenBoundOffset);
    // Testing for the valid range and negating it also refuses NaN, which fails both comparisons.
    // 1 is accepted; 0 and 1.1 are not.
    if (!(out.screenBoundOffset > 0 && out.screenBoundOffset <= 1)) {
        r.Fail("screenBoundOffset", "must lie in (0, 1], a fraction of the half-screen");
    }
    r.ReadColor("dangerousColor", out.dangerousColor);
    r.ReadColor("neutralColor", out.neutralColor);
    r.ReadColor("succesfulColor", out.succesfulColor);
    ReadPool(r.Object("arrowPool"), out.arrowPool);
    ReadPool(r.Object("boxPool"), out.boxPool);
    r.Finish();
}

// Serves the virtual cameras. The main camera has other fields and is read separately in
// ReadInterfaceContent.
void ReadCamera(JsonReader r, VirtualCameraLayout& out) {
    r.Read("position", out.position, kWorldCoordinate);
    r.Read("eulerAngles", out.eulerAngles, kDegrees);
    r.Read("followOffset", out.followOffset, kWorldCoordinate);
    r.Read("lookAtOffset", out.lookAtOffset, kWorldCoordinate);
    r.Read("followDamping", out.followDamping, Range::NonNegative(60).Because("seconds"));
    r.Read("fieldOfView", out.fieldOfView, kFieldOfView);
    r.Finish();
}

}  // namespace

void ReadInterfaceContent(const nlohmann::json& root, const std::string& file,
                          InterfaceContent& out) {
    JsonReader r(root, file, "");

    JsonReader rects = r.Object("rects");
    // Interface and store names live in the same JSON object and the same map, so they share one
    // namespace. A name in both lists would fill a single entry twice, and the two elements could
    // not be laid out differently.
    for (const auto* names : {&kInterfaceRectNames, &kStoreRectNames}) {
        for (const std::string& name : *names)
            ReadRect(rects.Object(name.c_str()), out.rects[name]);
    }
    rects.Finish();

    JsonReader fonts = r.Object("fontSizes");
    for (const auto* names : {&kInterfaceFontNames, &kStoreFontNames}) {
        for (const std::string& name : *names) {
            fonts.Read(name.c_str(), out.fontSizes[name],
                       Range::Positive(400).Because("canvas units; the canvas is 1920 tall"));
        }
    }
    fonts.Finish();

    JsonReader colors = r.Object("colors");
    for (const auto* names : {&kInterfaceColorNames, &kStoreColorNames}) {
        for (const std::string& name : *names)
            colors.ReadColor(name.c_str(), out.colors[name]);
    }
    colors.Finish();

    // The splash bar fills before the profile loads: a long fill would end every short run
    // before the lobby.
    r.Read("fillingTime", out.fillingTime, Range::Positive(30).Because("seconds"));

    JsonReader joystick = r.Object("joystick");
    joystick.Read("handleRange", out.joystickHandleRange,
                  Range::Positive(10).Because("pad radii the handle may travel"));
    // The limit stays below 1 because a dead zone as long as the handle's whole travel would leave
    // no movement to register.
    joystick.Read("deadZone", out.joystickDeadZone,
                  Range::Between(0, 0.95).Because("a fraction of the handle's travel"));
    joystick.Finish();

    // The upper bound is the full height of the reference canvas.
    r.Read("currencyLevelHeight", out.currencyLevelHeight, Range::Between(1, 1920));

    JsonReader topList = r.Object("topList");
    topList.Read("aspectRatioPlayer", out.topListAspectRatioPlayer);
    topList.Read("aspectRatioEnemy", out.topListAspectRatioEnemy);
    // The ratio is width to height: at 6, a row 600 units wide is 100 tall. Zero or less gives no
    // usable height, and the negated test catches NaN as well.
    if (!(out.topListAspectRatioPlayer > 0)) topList.Fail("aspectRatioPlayer", "must be positive");
    if (!(out.topListAspectRatioEnemy > 0)) topList.Fail("aspectRatioEnemy", "must be positive");
    topList.Finish();

    JsonReader standings = r.Object("standings");
    // Badges are appended in file order, and that order is the order of the places: the first
    // entry belongs to place 1. Clearing first keeps badges of an earlier read from taking those
    // positions.
    out.placeImages.clear();
    standings.Objects("placeImages", [&](JsonReader& badge) {
        PlaceBadge b;
        badge.Read("sprite", b.sprite);
        if (b.sprite.empty()) badge.Fail("sprite", "must name a sprite");
        badge.ReadColor("color", b.color);
        out.placeImages.push_back(b);
    });
    // Checked after the whole list is read, so two badges that are valid in themselves still fail
    // here.
    if (out.placeImages.size() < 3) {
        standings.Fail("placeImages", "needs the badges of places 1, 2 and 3 at least");
    }
    standings.Finish();

    JsonReader store = r.Object("storeLink");
    store.ReadName("prefix", out.storeLinkPrefix);
    store.ReadName("applicationIdentifier", out.applicationIdentifier);
    store.Finish();

    JsonReader cameras = r.Object("cameras");
    JsonReader main = cameras.Object("Main");
    main.Read("position", out.mainCameraPosition, kWorldCoordinate);
    main.Read("fieldOfView", out.mainCameraFieldOfView, kFieldOfView);
    main.Read("orthographicSize", out.orthographicSize, Range::Positive(10000));
    main.Finish();
    // The types are listed by hand. A new CameraType gets no entry in out.cameras until it is
    // added here, and from then on the file needs an object under its ToString name.
    for (CameraType type : {CameraType::Lobby, CameraType::Game, CameraType::LevelUp}) {
        const std::string name(ToString(type));
        ReadCamera(cameras.Object(name.c_str()), out.cameras[type]);
    }
    cameras.Finish();

    out.shakes.clear();
    // Declared outside the lambda so that it outlives a single row and can notice a ShakeType
    // given twice.
    UniqueNames shakeTypes;
    r.Objects("shakes", [&](JsonReader& s) {
        ShakeLayout shake;
        s.Read("ShakeType", shake.shakeType, kShakeTypeNames);
        shakeTypes.Add(s, "ShakeType", std::string(ToString(shake.shakeType)));
        s.Label(std::string(ToString(shake.shakeType)));
        s.Read("NoiseSettings", shake.noiseProfile);
        // Looking the profile up now makes a misspelt name stop the load instead of turning up
        // when the shake is first needed. What is kept is the name, not the profile found.
        if (!engine::NoiseProfile::Find(shake.noiseProfile)) {
            s.Fail("NoiseSettings", "unknown noise profile \"" + shake.noiseProfile + "\"");
        }
        s.Read("AmplitudeGain", shake.amplitudeGain, Range::NonNegative(100));
        s.Read("FrequencyGain", shake.frequencyGain, Range::NonNegative(100));
        out.shakes.push_back(shake);
    });

    ReadIndicators(r.Object("indicators"), out.indicators);

    r.Finish();
}

}  // namespace game
