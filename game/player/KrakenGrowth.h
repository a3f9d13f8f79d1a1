#pragma once

#include <glm/glm.hpp>

#include "game/core/Enums.h"
#include "game/core/KrakenData.h"
#include "game/core/PlayerParams.h"

// The growth and eating rule every kraken follows, the player's and each bot's.
namespace game::KrakenGrowth {

// How far a mouth pulls its prey: this share of the eater's level, in world units.
inline constexpr float kReach = 0.7f;

// Progress for a prop of propLevel: bigger krakens gain less from the same bite.
inline float PropProgress(const PlayerParams& p, int level, int propLevel) {
    return p.BasePlayerProgress() / static_cast<float>(level + 1) * p.MultiplierPlayerProgress() *
           static_cast<float>(propLevel);
}

inline float BodyScale(const PlayerParams& p, int level) {
    float s = p.BasePlayerScale();
    if (level > 0) s += p.MultiplierPlayerScale() * static_cast<float>(level);
    return s;
}

inline float TriggerScale(const PlayerParams& p, int level) {
    float s = p.BaseTriggerScale();
    if (level > 0) s += p.MultiplierTriggerScale() * static_cast<float>(level);
    return s;
}

// A kraken may eat props up to one level above its own.
inline bool CanEatProp(int level, int needLevel) {
    return level + 1 >= needLevel;
}

// An eater takes over half the eaten kraken's score, the fraction dropped.
inline int EatenKrakenScore(const KrakenData& victim) {
    return victim.Score / 2;
}

// The lowest level a kraken may fall to in a layer; below it, it dies: it cannot sink back.
inline int MinLevelForStage(const PlayerParams& p, LevelStage stage) {
    return stage == LevelStage::Down ? 0 : p.LevelToUpWorld() - 1;
}

// Where a mouth at `mouth` pulls prey at `prey`: reach × level from the mouth, towards the prey.
inline glm::vec3 PullTarget(glm::vec3 mouth, glm::vec3 prey, int level) {
    glm::vec3 d = mouth - prey;
    const float length = glm::length(d);
    d = length > 1e-6f ? d / length : glm::vec3(0.0f);
    return mouth - d * static_cast<float>(level) * kReach;
}

}  // namespace game::KrakenGrowth
