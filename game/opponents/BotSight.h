#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class EnemyController;
class KrakenData;
class PropsObject;
struct DifficultyBalance;

// A kraken a bot has in sight: its record, where it is and how big it is drawn.
struct SeenKraken {
    KrakenData* data = nullptr;
    engine::Transform* at = nullptr;
    float distance = 0;
    float size = 0;
};

// What a bot of Normal or Hard sees, as the pilot does a person's screen: a radius growing with
// its size ahead of it and a little all round, never across the arena. Asked of the contact
// grid, so a look costs what lies near, whatever the arena's size.
class BotSight {
public:
    std::vector<PropsObject*> props;
    std::vector<SeenKraken> krakens;

    // Fills the props the bot may eat and the other krakens of its layer it sees now.
    void Look(EnemyController& bot, const DifficultyBalance& eyes);

    // How far the bot sees ahead at its size.
    static float Radius(const EnemyController& bot, const DifficultyBalance& eyes);
    static float Size(const EnemyController& bot);
    // Whether a point lies in the bot's sight.
    static bool Sees(const EnemyController& bot, const DifficultyBalance& eyes, glm::vec3 at);

private:
    std::vector<engine::Collider*> scratch_;
};

// A bot acts on a kraken only once it has had it in sight for its reaction time.
struct Noticing {
    const KrakenData* who = nullptr;
    float since = 0;

    // The kraken seen now, or null; true once it has been the one seen for `reaction` seconds.
    bool Update(const KrakenData* seen, float now, float reaction) {
        if (seen != who) {
            who = seen;
            since = now;
        }
        return who && now - since >= reaction - 1e-4f;
    }
};

}  // namespace game
