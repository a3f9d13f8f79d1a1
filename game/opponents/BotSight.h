#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {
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
// its size ahead of it and a little all round, never across the arena. Asked of the roster's
// grid of props and krakens, so a look costs what lies near, whatever the arena's size.
class BotSight {
public:
    // What a look saw. One pair of lists serves every bot of a roster (each look is read before
    // the next one is made): a crowd keeps no lists of its own, and the lists stop growing
    // once the widest look has been made.
    struct Seen {
        std::vector<PropsObject*> props;
        std::vector<SeenKraken> krakens;
    };

    // What the bot sees now of its layer: the props it may eat, the other krakens. Valid until
    // the next look of any bot.
    enum class Looking { Props, Krakens };
    void Look(EnemyController& bot, const DifficultyBalance& eyes, Looking what);
    const std::vector<PropsObject*>& props() const { return seen_->props; }
    const std::vector<SeenKraken>& krakens() const { return seen_->krakens; }

    // How far the bot sees ahead at its size.
    static float Radius(const EnemyController& bot, const DifficultyBalance& eyes);
    static float Size(const EnemyController& bot);
    // Whether a point lies in the bot's sight.
    static bool Sees(const EnemyController& bot, const DifficultyBalance& eyes, glm::vec3 at);

    // The bot's sight as it stands now, read once and asked of many points: the same answers
    // as Sees, without reading the bot's pose and size again for each.
    class View {
    public:
        View(const EnemyController& bot, const DifficultyBalance& eyes);
        // Whether the point is in sight; `distance` is how far across the floor it is.
        bool Sees(glm::vec3 at, float& distance) const;
        glm::vec3 here() const { return here_; }
        float radius() const { return radius_; }

    private:
        glm::vec3 here_;
        float radius_;
        // Seen all round within this distance.
        float nearSense_;
        float cosine_;
        // The heading across the floor, made unit; unused where the body is missing or points
        // straight up.
        glm::vec3 ahead_{0.0f};
        bool headed_ = false;
    };

private:
    // A bot outside any roster sees nothing.
    static Seen nothing_;
    Seen* seen_ = &nothing_;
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
