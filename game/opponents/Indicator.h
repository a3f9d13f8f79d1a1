#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "game/opponents/Threat.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// Only arrows are drawn; boxes have a pool but no caller.
enum class IndicatorType { BOX = 0, ARROW = 1 };

// One marker at the screen edge: its image, the level text beside it and a distance text that
// nothing fills today.
class Indicator : public engine::Component {
public:
    IndicatorType indicatorType = IndicatorType::ARROW;
    engine::Text* levelText = nullptr;
    engine::Image* indicatorImage = nullptr;
    engine::Text* distanceText = nullptr;

    IndicatorType Type() const { return indicatorType; }
    bool Active() const;

    void Activate(bool value);
    void SetImageColor(glm::vec4 color);
    // Levels count from 0, players read them from 1; the threat's mark leads, as on the bot's name.
    void SetLevelText(int level, Threat threat);
    void SetDistanceText(float distance);
    void SetTextRotation(glm::quat rotation);
    // Turns the marker to point along the angle (degrees, counter-clockwise from the screen's
    // right) and keeps the level text upright, so it reads the same at every edge.
    void SetRotation(float degrees);
    // Places the marker's pivot at a screen point, in pixels from the bottom-left.
    void SetScreenPosition(glm::vec2 pixels);

    static std::string FormatLevelText(int level, Threat threat);
    // The same text written over out.
    static void WriteLevelText(std::string& out, int level, Threat threat);

    void Awake() override;

private:
    engine::RectTransform* rect_ = nullptr;
    // The level the text shows, so an unchanged level formats nothing.
    int shownLevel_ = -1;
    Threat shownThreat_ = Threat::Equal;
    bool levelShown_ = false;
};

}  // namespace game
