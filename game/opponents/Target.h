#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace game {

class Indicator;
class KrakenData;

// A bot's entry in the screen-edge indicator, on an object of the bot. The bot copies its level
// and its record in and announces the target; the indicator places a marker at this object's
// position while it is out of view.
class Target : public engine::Component {
public:
    glm::vec4 targetColor{1.0f, 0.0f, 0.0f, 1.0f};
    bool needBoxIndicator = true;
    bool needArrowIndicator = true;
    bool needDistanceText = true;
    // The marker the indicator gave this target, or null.
    game::Indicator* indicator = nullptr;

    // Copied in by the bot on release and on each level change.
    int Level = 0;
    game::KrakenData* KrakenData = nullptr;

    glm::vec4 TargetColor() const { return targetColor; }
    bool NeedBoxIndicator() const { return needBoxIndicator; }
    bool NeedArrowIndicator() const { return needArrowIndicator; }
    bool NeedDistanceText() const { return needDistanceText; }

    float GetDistanceFromCamera(glm::vec3 cameraPosition) const;

    void OnEnable() override;
    void OnDisable() override;
};

// The trace names a target by its bot's nickname.
nlohmann::json TraceValue(Target* target);

}  // namespace game
