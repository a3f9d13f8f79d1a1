#include "game/opponents/NickNameController.h"

#include "engine/render/WorldLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/DependencyContainer.h"
#include "game/core/KrakenData.h"
#include "game/opponents/Threat.h"
#include "game/player/PlayerController.h"

namespace game {

void NickNameController::SetName(const std::string& name) {
    name_ = name;
    shownThreat_ = -2;
    ShowThreat();
}

void NickNameController::ShowThreat() {
    if (!userNameText) return;
    const PlayerController* player =
        dependencyContainerSO ? dependencyContainerSO->PlayerController : nullptr;
    const int threat =
        player && krakenData
            ? static_cast<int>(ThreatOf(player->KrakenData().Level, krakenData->Level))
            : -1;
    if (threat == shownThreat_) return;
    shownThreat_ = threat;
    // In place: the label keeps its buffer, so a level change allocates nothing.
    std::string& text = userNameText->text;
    text.clear();
    if (threat < 0) {
        text.append(name_);
        userNameText->color = glm::vec4(1.0f);
        return;
    }
    const auto t = static_cast<Threat>(threat);
    text.append(ThreatMark(t)).append(" ").append(name_);
    userNameText->color = t == Threat::Danger  ? dangerColor
                          : t == Threat::Equal ? equalColor
                                               : preyColor;
}

void NickNameController::LateUpdate() {
    // Only where it is drawn: a WorldLabel is drawn turned to the camera whatever its object's
    // rotation, and nothing but the picture reads its place or its mark (both made afresh from
    // the bot and the player, so the first frame drawn shows them right).
    if (!drawn_) drawn_ = &scene().renderSettings.drawn;
    if (!*drawn_) return;
    if (targetPosition) transform().SetPosition(targetPosition->position());
    ShowThreat();
}

}  // namespace game
