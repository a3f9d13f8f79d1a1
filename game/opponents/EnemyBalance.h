#pragma once

namespace game {

// The bots' balance: their speed, how many enter a level and at which levels they start.
struct EnemyBalance {
    float BaseSpeed = 4.1f;
    // Kept with the record; bots grow faster with the kraken parameters' multiplier instead.
    float SpeedMultiplier = 3;
    int StartEnemyCount = 10;
    // Chance that a bot starts at a level drawn from [MinStartLevel, MaxStartLevel) instead of 0.
    float LargeProbability = 0.5f;
    int MinStartLevel = 0;
    int MaxStartLevel = 2;
};

}  // namespace game
