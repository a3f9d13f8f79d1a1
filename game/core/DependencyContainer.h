#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/Difficulty.h"
#include "game/core/Enums.h"

namespace engine {
class FloatingJoystick;
}

namespace game {

class CineCameraController;
class EnemiesController;
class KrakenData;
class KrakensController;
class LevelController;
class Player;
class PlayerController;

// The shared run-time state: the level flag, the single controllers (each registers itself when
// created and never clears), the coins of the current level, and the shared rules.
class DependencyContainer {
public:
    static constexpr int MAX_PLAYER_LEVEL = 10;
    static constexpr float MAX_PLAYER_PROGRESS = 1.0f;
    static constexpr uint64_t kShuffleSeedSalt = 0x9E3779B97F4A7C15ull;

    bool InGame = false;
    engine::FloatingJoystick* CurrencyJpystick = nullptr;
    LevelController* CurrencyLevel = nullptr;
    game::PlayerController* PlayerController = nullptr;
    game::EnemiesController* EnemiesController = nullptr;
    CineCameraController* CameraController = nullptr;
    game::KrakensController* KrakensController = nullptr;
    int RewardedCoins = 0;
    // The player's choice, read when a level starts: a change in the pause overlay counts from
    // the next level.
    game::Difficulty difficulty = game::Difficulty::Classic;
    // The difficulty the running level plays by, fixed at its start.
    game::Difficulty levelDifficulty = game::Difficulty::Classic;
    // The running level's clock reached zero: its finish, if any, came from the timer.
    bool timeRanOut = false;
    // The shuffles draw from a stream of their own, seeded from the run's seed: how many props
    // a level has then moves no other random draw of a seeded run.
    engine::Random shuffleRandom;

    void SeedShuffle(uint64_t runSeed) { shuffleRandom.Seed(runSeed ^ kShuffleSeedSalt); }

    // One kraken may eat another only when strictly smaller and unshielded.
    static bool CanDamage(const KrakenData& reciver, const KrakenData& damager);
    static bool SkinAvailable(const Player& player, SkinType skinType);
    static bool LastMoney(const Player& player, int Price);
    static SkinType SelectedPlayerSkin(const Player& player);

    // Reorders the list in place and returns it. Each index i swaps with a j drawn from [0, i),
    // never i itself, so the result is always one single cycle of the incoming order.
    template <typename T>
    static std::vector<T>& Shuffle(std::vector<T>& list, engine::Random& random) {
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            const int j = random.Range(0, i);
            std::swap(list[j], list[i]);
        }
        return list;
    }
};

}  // namespace game
