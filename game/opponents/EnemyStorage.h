#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "game/opponents/Boss.h"

namespace game {

// The opponents' balance asset: here, the bosses of a level.
class EnemyStorage {
public:
    int BossesCountInScene = 4;
    std::vector<Boss> bosses;

    // The record of the type; throws "Not finded boss [type] data" when none is authored.
    const Boss& GetBossData(BossType bossType) const {
        for (const Boss& b : bosses) {
            if (b.BossType == bossType) return b;
        }
        throw std::logic_error("Not finded boss [" + std::string(ToString(bossType)) + "] data");
    }
};

}  // namespace game
