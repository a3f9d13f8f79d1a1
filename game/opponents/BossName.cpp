/*
 * Keeps the object's transform at hand from Awake on and fills whichever of the two labels are
 * assigned.
 */
#include "game/opponents/BossName.h"

#include "engine/render/WorldLabel.h"
#include "game/leaderboard/LevelLabel.h"

namespace game {

void BossName::Awake() {
    transform_ = &transform();
}

void BossName::ChangeBossName(const std::string& name, int level) {
    if (nameText) nameText->text = name;
    if (levelText) levelText->text = LevelLabel(level);
}

}  // namespace game
