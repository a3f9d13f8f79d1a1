/*
 * Keeps game-wide tuning values behind read-only getters. The initialisers apply until
 * ContentReader, the one friend, writes to the private fields.
 */
#pragma once

#include <string>

namespace game {

class ContentReader;

// Coins, the rating prompt, UI timings and the coin format.
class GameBaseParameters {
public:
    float TimeToInteractUI() const { return timeToInteractUI; }
    float TimeToShowHiddenButton() const { return timeToShowHiddenButton; }
    int ReRateUsDelta() const { return reRateUsDelta; }
    int PlayerLevelToRateUs() const { return playerLevelToRateUs; }
    int PlayerLevelToInterstitial() const { return playerLevelToInterstitial; }
    int CoinReward() const { return coinReward; }
    int CoinRewardBoss() const { return coinRewardBoss; }
    // Returns a reference into this object, so a caller that may outlive it needs a copy.
    const std::string& FormatingMoneyString() const { return formatingMoneyString; }

private:
    // There are no setters: friendship is what lets the reader fill the fields while other code
    // can only read them.
    friend class ContentReader;

    float timeToInteractUI = 0.3f;
    float timeToShowHiddenButton = 3;
    int reRateUsDelta = 259200;
    int playerLevelToRateUs = 1;
    int playerLevelToInterstitial = 3;
    int coinReward = 55;
    int coinRewardBoss = 55;
    std::string formatingMoneyString = "$#,0";
};

}  // namespace game
