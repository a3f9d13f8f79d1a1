#pragma once

#include <vector>

#include "game/boosters/BoosterSet.h"

namespace game {

// The boosters of a level: how many are placed, and the template of each type.
class BoostersStorage {
public:
    int BoostersCountInScene = 5;
    std::vector<BoosterSet> boosterSets;

    // The template of the first set of that type, or null when none is authored.
    const engine::Scene::Template* GetBoosterSet(BoosterType boosterType) const {
        for (const BoosterSet& s : boosterSets) {
            if (s.boosterType == boosterType && s.boosterTemplate) return &s.boosterTemplate;
        }
        return nullptr;
    }
};

}  // namespace game
