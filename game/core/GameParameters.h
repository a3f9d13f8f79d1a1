/*
 * Holds one set of level tuning numbers behind getters that only read: the fields are private and
 * written from outside by the friend ContentReader alone, while GameStorage hands the whole object
 * out by const reference.
 */
#pragma once

namespace game {

class ContentReader;

// Level length, booster strengths and durations, prop respawn.
class GameParameters {
public:
    int SessionDuration() const { return sessionDuration; }
    int RewardMoneyCoin() const { return rewardMoneyCoin; }
    float RewardHealthFromEnemy() const { return rewardHealthFromEnemy; }
    float SpeedBoosterDuration() const { return speedBoosterDuration; }
    float SpeedBoosterForce() const { return speedBoosterForce; }
    float HealthBoosterReward() const { return healthBoosterReward; }
    float ShieldBoosterDuration() const { return shieldBoosterDuration; }
    float DelayToRestore() const { return delayToRestore; }

private:
    friend class ContentReader;

    // These defaults stay in force for a field that ContentReader does not write.
    int sessionDuration = 60;
    int rewardMoneyCoin = 5;
    float rewardHealthFromEnemy = 0.25f;
    float speedBoosterDuration = 5;
    float speedBoosterForce = 2;
    float healthBoosterReward = 0.5f;
    float shieldBoosterDuration = 10;
    float delayToRestore = 20;
};

}  // namespace game
