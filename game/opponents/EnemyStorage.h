#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "game/core/Boss.h"
#include "game/core/Difficulty.h"
#include "game/core/Enums.h"
#include "game/opponents/DifficultyBalance.h"
#include "game/opponents/EnemyBalance.h"

namespace engine {
class Random;
}

namespace game {

// The bots' data asset: nickname and colour pools, their balance and the boss table. Hands out
// nicknames and colours in list order, each once per level.
class EnemyStorage {
public:
    // What a bot gets once every nickname of the list is taken.
    static constexpr const char* kNoNickname = "<null>";

    std::vector<glm::vec4> enemyColors;
    std::vector<std::string> enemyNames;
    int BossesCountInScene = 4;
    std::vector<Boss> bosses;
    game::EnemyBalance EnemyBalance;
    // One row for each difficulty, in the enum's order.
    std::array<DifficultyBalance, 3> Difficulties;

    // Each entry in the order it was first added, with true once handed out in this level.
    std::vector<std::pair<std::string, bool>> nicknamesStatus;
    std::vector<std::pair<glm::vec4, bool>> colorsStatus;

    // Every nickname and colour free again; the level controller calls it for each new level.
    void Init();
    void ResetNicknames();
    void ResetColors();
    // The first free nickname, marked taken; "<null>" once all are taken.
    std::string GetUniqueNickname();
    // A free nickname drawn at random (one draw), marked taken; "<null>" once all are taken.
    std::string GetRandomNickname(engine::Random& random);
    const DifficultyBalance& DifficultyRow(game::Difficulty d) const {
        return Difficulties[static_cast<size_t>(d)];
    }
    // The first free colour, marked taken; transparent black once all are taken.
    glm::vec4 GetUniqueColor();
    // Throws std::runtime_error "Not finded boss [<type>] data" when the table lacks the type.
    const Boss& GetBossData(BossType bossType) const;
};

}  // namespace game
