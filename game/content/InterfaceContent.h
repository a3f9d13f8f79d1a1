#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/Enums.h"

namespace game {

// Where one UI element sits in its parent, in canvas units of the 1080 x 1920 reference canvas.
struct UIRect {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

// One virtual camera as authored: its resting pose, its follow and aim offsets and its lens.
struct VirtualCameraLayout {
    glm::vec3 position{0.0f};
    glm::vec3 eulerAngles{0.0f};
    glm::vec3 followOffset{0.0f};
    glm::vec3 lookAtOffset{0.0f};
    float followDamping = 0;
    float fieldOfView = 60;
};

struct ShakeLayout {
    ShakeType shakeType = ShakeType::Damaged;
    std::string noiseProfile;
    float amplitudeGain = 0;
    float frequencyGain = 0;
};

struct IndicatorPoolLayout {
    int pooledAmount = 0;
    bool willGrow = true;
};

// The screen-edge arrows: how far out they sit, their colours and their pools.
struct IndicatorsLayout {
    float screenBoundOffset = 0.9f;
    glm::vec4 dangerousColor{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 neutralColor{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 succesfulColor{0.0f, 1.0f, 0.0f, 1.0f};
    IndicatorPoolLayout arrowPool{10, true};
    IndicatorPoolLayout boxPool{0, false};
};

// A place badge of the standings: its sprite and the colour it is drawn in.
struct PlaceBadge {
    std::string sprite;
    glm::vec4 color{1.0f};
};

// assets/ui.json: the layout of every panel, the interface's colours and timings, the cameras
// the store link and the screen-edge arrows.
struct InterfaceContent {
    std::map<std::string, UIRect> rects;
    std::map<std::string, float> fontSizes;
    std::map<std::string, glm::vec4> colors;

    float fillingTime = 2;
    float joystickHandleRange = 1;
    float joystickDeadZone = 0;
    int currencyLevelHeight = 40;
    // Width to height of a live top list row showing the player, and one showing a bot.
    float topListAspectRatioPlayer = 6;
    float topListAspectRatioEnemy = 5;
    // Badges of places 1, 2 and 3, then the one every later place wears.
    std::vector<PlaceBadge> placeImages;
    std::string storeLinkPrefix;
    std::string applicationIdentifier;

    glm::vec3 mainCameraPosition{0.0f};
    float mainCameraFieldOfView = 60;
    float orthographicSize = 5;
    std::map<CameraType, VirtualCameraLayout> cameras;
    std::vector<ShakeLayout> shakes;
    IndicatorsLayout indicators;

    // Looked up by the scene builder; every name is required by the reader, so these find it.
    const UIRect& Rect(const std::string& name) const;
    float FontSize(const std::string& name) const;
    glm::vec4 Color(const std::string& name) const;
};

// The element names the file must lay out, and the texts and colours it must give.
extern const std::vector<std::string> kInterfaceRectNames;
extern const std::vector<std::string> kInterfaceFontNames;
extern const std::vector<std::string> kInterfaceColorNames;
// The same for the skin store's window and its cards.
extern const std::vector<std::string> kStoreRectNames;
extern const std::vector<std::string> kStoreFontNames;
extern const std::vector<std::string> kStoreColorNames;

}  // namespace game
