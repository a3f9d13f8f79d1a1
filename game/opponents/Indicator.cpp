/*
 * Shows one marker: its colour, level label, distance text, angle and place on the screen. Awake
 * finds the rect and whichever image or distance text was not assigned; setters whose target is
 * still null do nothing. The level label remembers what it last showed, so repeated calls with the
 * same values cost only a comparison.
 */
#include "game/opponents/Indicator.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/leaderboard/LevelLabel.h"

namespace game {

bool Indicator::Active() const {
    return gameObject().activeSelf();
}

void Indicator::Activate(bool value) {
    gameObject().SetActive(value);
}

void Indicator::SetImageColor(glm::vec4 color) {
    if (indicatorImage) indicatorImage->color = color;
}

// Replaces whatever out held. Level 4 reads as the threat's mark, then a yellow 5, then a smaller
// "lv.".
void Indicator::WriteLevelText(std::string& out, int level, Threat threat) {
    out.assign(ThreatMark(threat));
    out.append(" <color=yellow>");
    AppendShownLevel(out, level);
    out.append("</color><size=20> lv.</size>");
}

std::string Indicator::FormatLevelText(int level, Threat threat) {
    std::string text;
    WriteLevelText(text, level, threat);
    return text;
}

void Indicator::SetLevelText(int level, Threat threat) {
    // Returns before anything is remembered, so a label assigned later still gets written by the
    // next call.
    if (!levelText) return;
    // Formatted only on change: the arrows are placed every frame.
    if (levelShown_ && shownLevel_ == level && shownThreat_ == threat) return;
    // In place: the label keeps its buffer, so a bot's level-up allocates nothing.
    WriteLevelText(levelText->text, level, threat);
    shownLevel_ = level;
    shownThreat_ = threat;
    // Without this flag, a first call with level -1 and Threat::Equal would match the initial
    // values and write nothing.
    levelShown_ = true;
}

// Rounds down to whole metres: 12.9 shows "12 m". A negative distance clears the text.
void Indicator::SetDistanceText(float distance) {
    if (!distanceText) return;
    distanceText->text =
        distance >= 0 ? std::to_string(static_cast<long long>(std::floor(distance))) + " m" : "";
}

void Indicator::SetTextRotation(glm::quat rotation) {
    if (distanceText) distanceText->transform().SetLocalRotation(rotation);
}

void Indicator::SetRotation(float degrees) {
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
    transform().SetRotation(turn);
    // The inverse turn cancels the marker's own: at 90 degrees a child label gets -90. A label on
    // the marker's own object is left out, since this would overwrite its local rotation.
    if (levelText && &levelText->gameObject() != &gameObject()) {
        levelText->transform().SetLocalRotation(glm::inverse(turn));
    }
}

void Indicator::SetScreenPosition(glm::vec2 pixels) {
    if (rect_) rect_->SetPixelPosition(pixels);
}

void Indicator::Awake() {
    rect_ = gameObject().GetComponent<engine::RectTransform>();
    if (!indicatorImage) indicatorImage = gameObject().GetComponent<engine::Image>();
    if (!distanceText) {
        // The first child with a Text at or below it wins, so child order matters.
        for (engine::GameObject* child : gameObject().children()) {
            if (auto* text = child->GetComponentInChildren<engine::Text>(true)) {
                distanceText = text;
                break;
            }
        }
    }
}

}  // namespace game
