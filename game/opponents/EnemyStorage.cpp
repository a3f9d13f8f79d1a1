/*
 * Tracks which nicknames and colours are taken, in status lists merged from the configured pools,
 * and looks up boss rows. Init does the merge and frees the entries. The getters read only the
 * status lists, so with nothing merged yet they return their fallbacks.
 */
#include "game/opponents/EnemyStorage.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "game/core/EnumNames.h"

namespace game {

namespace {

// Matches by value, so a pool of A, B, A yields two entries, not three, and entries already listed
// keep their place.
template <typename T>
void Reset(const std::vector<T>& names, std::vector<std::pair<T, bool>>& status) {
    for (const T& name : names) {
        bool found = false;
        for (auto& [key, taken] : status) {
            if (key != name) continue;
            taken = false;
            found = true;
            break;
        }
        if (!found) status.emplace_back(name, false);
    }
}

// The pointer leads into the vector and holds only until that grows, so callers copy the value at
// once.
template <typename T>
const T* TakeFirstFree(std::vector<std::pair<T, bool>>& status) {
    for (auto& [key, taken] : status) {
        if (taken) continue;
        taken = true;
        return &key;
    }
    return nullptr;
}

}  // namespace

void EnemyStorage::Init() {
    ResetNicknames();
    ResetColors();
}

void EnemyStorage::ResetNicknames() {
    Reset(enemyNames, nicknamesStatus);
}

void EnemyStorage::ResetColors() {
    Reset(enemyColors, colorsStatus);
}

std::string EnemyStorage::GetUniqueNickname() {
    const std::string* name = TakeFirstFree(nicknamesStatus);
    return name ? *name : std::string(kNoNickname);
}

std::string EnemyStorage::GetRandomNickname(engine::Random& random) {
    int free = 0;
    for (const auto& entry : nicknamesStatus)
        free += entry.second ? 0 : 1;
    if (free == 0) return kNoNickname;
    // Taken entries are passed over without using up the draw: with B and D free, a pick of 1
    // skips B and takes D.
    int pick = random.Range(0, free);
    for (auto& [key, taken] : nicknamesStatus) {
        if (taken || pick-- > 0) continue;
        taken = true;
        return key;
    }
    return kNoNickname;
}

glm::vec4 EnemyStorage::GetUniqueColor() {
    const glm::vec4* color = TakeFirstFree(colorsStatus);
    return color ? *color : glm::vec4(0.0f);
}

const Boss& EnemyStorage::GetBossData(BossType bossType) const {
    for (const Boss& boss : bosses) {
        if (boss.BossType == bossType) return boss;
    }
    throw std::runtime_error("Not finded boss [" + std::string(ToString(bossType)) + "] data");
}

}  // namespace game
