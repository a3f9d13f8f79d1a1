#include "game/content/InterfaceContentReader.h"

#include <stdexcept>

#include "engine/camera/NoiseProfile.h"
#include "game/content/JsonReader.h"

namespace game {

const std::vector<std::string> kInterfaceRectNames = {
    "Backdrop",         "BackdropTitle",    "InfoBar",           "ResultWindow",
    "StoreWindow",      "PromoLogo",        "PromoLoadingBar",   "PromoVersion",
    "MainTapText",      "MainStoreButton",  "MainNewSkinBadge",  "MainLevelBar",
    "MainLevelMark",    "GameTopStrip",     "GameTimer",         "GameProgressBar",
    "GameLevelLabel",   "GameLevelUpText",  "GameLevelDownText", "GameTutorial",
    "GameTutorialHand", "GameTutorialText", "GameJoystickPad",   "GameJoystickHandle",
    "RateWindow",       "RateTitle",        "RateGoodButton",    "RateNotGoodButton",
    "RateCloseButton",  "StoreTitle",       "StoreCloseButton",  "StoreList",
    "StoreCard",        "StoreCardPicture", "StoreCardIndex",    "StoreCardNew",
    "StoreCardName",    "StoreCardPrice",   "StoreCardButton",
};

const std::vector<std::string> kInterfaceFontNames = {
    "BackdropTitle",  "PromoLogo",        "PromoVersion",     "MainTapText",   "GameTimer",
    "GameLevelLabel", "GameLevelCaption", "GameTutorialText", "RateTitle",     "RateButton",
    "StoreButton",    "StoreTitle",       "StoreCardIndex",   "StoreCardName", "StoreCardPrice",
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
    "StoreCard",      "StoreSelect",
    "StoreDisabled",
};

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

void ReadRect(JsonReader r, UIRect& out) {
    r.Read("anchorMin", out.anchorMin);
    r.Read("anchorMax", out.anchorMax);
    r.Read("pivot", out.pivot);
    r.Read("position", out.position);
    r.Read("size", out.size);
    r.Finish();
}

void ReadCamera(JsonReader r, VirtualCameraLayout& out) {
    r.Read("position", out.position);
    r.Read("eulerAngles", out.eulerAngles);
    r.Read("followOffset", out.followOffset);
    r.Read("lookAtOffset", out.lookAtOffset);
    r.Read("followDamping", out.followDamping);
    if (out.followDamping < 0) r.Fail("followDamping", "must not be negative");
    r.Read("fieldOfView", out.fieldOfView);
    if (!(out.fieldOfView > 0 && out.fieldOfView < 180)) {
        r.Fail("fieldOfView", "must be between 0 and 180 degrees");
    }
    r.Finish();
}

}  // namespace

void ReadInterfaceContent(const nlohmann::json& root, const std::string& file,
                          InterfaceContent& out) {
    JsonReader r(root, file, "");

    JsonReader rects = r.Object("rects");
    for (const std::string& name : kInterfaceRectNames) {
        ReadRect(rects.Object(name.c_str()), out.rects[name]);
    }
    rects.Finish();

    JsonReader fonts = r.Object("fontSizes");
    for (const std::string& name : kInterfaceFontNames) {
        float& size = out.fontSizes[name];
        fonts.Read(name.c_str(), size);
        if (!(size > 0)) fonts.Fail(name, "must be a positive size");
    }
    fonts.Finish();

    JsonReader colors = r.Object("colors");
    for (const std::string& name : kInterfaceColorNames) {
        glm::vec4& c = out.colors[name];
        colors.Read(name.c_str(), c);
        if (glm::any(glm::lessThan(c, glm::vec4(0.0f))) ||
            glm::any(glm::greaterThan(c, glm::vec4(1.0f)))) {
            colors.Fail(name, "channels must lie in [0, 1]");
        }
    }
    colors.Finish();

    r.Read("fillingTime", out.fillingTime);
    if (!(out.fillingTime > 0)) r.Fail("fillingTime", "must be a positive number of seconds");

    JsonReader joystick = r.Object("joystick");
    joystick.Read("handleRange", out.joystickHandleRange);
    joystick.Read("deadZone", out.joystickDeadZone);
    if (out.joystickDeadZone < 0 || out.joystickDeadZone >= 1) {
        joystick.Fail("deadZone", "must lie in [0, 1)");
    }
    joystick.Finish();

    r.Read("currencyLevelHeight", out.currencyLevelHeight);

    JsonReader store = r.Object("storeLink");
    store.Read("prefix", out.storeLinkPrefix);
    store.Read("applicationIdentifier", out.applicationIdentifier);
    if (out.applicationIdentifier.empty()) store.Fail("applicationIdentifier", "must not be empty");
    store.Finish();

    JsonReader cameras = r.Object("cameras");
    JsonReader main = cameras.Object("Main");
    main.Read("position", out.mainCameraPosition);
    main.Read("fieldOfView", out.mainCameraFieldOfView);
    main.Read("orthographicSize", out.orthographicSize);
    main.Finish();
    for (CameraType type : {CameraType::Lobby, CameraType::Game, CameraType::LevelUp}) {
        const std::string name(ToString(type));
        ReadCamera(cameras.Object(name.c_str()), out.cameras[type]);
    }
    cameras.Finish();

    out.shakes.clear();
    r.Objects("shakes", [&](JsonReader& s) {
        ShakeLayout shake;
        s.Read("ShakeType", shake.shakeType, kShakeTypeNames);
        s.Read("NoiseSettings", shake.noiseProfile);
        if (!engine::NoiseProfile::Find(shake.noiseProfile)) {
            s.Fail("NoiseSettings", "unknown noise profile \"" + shake.noiseProfile + "\"");
        }
        s.Read("AmplitudeGain", shake.amplitudeGain);
        s.Read("FrequencyGain", shake.frequencyGain);
        out.shakes.push_back(shake);
    });

    r.Finish();
}

}  // namespace game
