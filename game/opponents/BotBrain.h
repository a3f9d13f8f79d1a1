#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace game {

class EnemyController;

// What a bot wants, as opposed to what its kraken may do: which target it goes for and where it
// heads. A new behaviour is a new brain in its own file; the rules stay the kraken's.
class BotBrain {
public:
    virtual ~BotBrain() = default;

    // A target chosen afresh (a prop, a kraken or a place to swim to), or null for none yet.
    virtual engine::Transform* ChooseTarget(EnemyController& bot) = 0;
    // How long the bot swims before it chooses again, after choosing `target`.
    virtual float ThinkSeconds(EnemyController& bot, const engine::Transform* target) = 0;
    // Whether the target is done with: reached, or gone where the bot cannot follow.
    virtual bool TargetDone(const EnemyController& bot, const engine::Transform& target) const = 0;
    // The point the bot swims towards this frame.
    glm::vec3 Aim(const EnemyController& bot, const engine::Transform& target) const;
    // The same from where the bot and its target stand: it reads no pose, so the bots' aims can
    // be worked out side by side on the worker threads.
    virtual glm::vec3 Aim(glm::vec3 here, glm::vec3 there) const = 0;

    // Looked at while the bot swims to its target: true drops it and chooses again (a brain
    // that watches its surroundings turns here). The first brain only asks whether it is done.
    virtual bool Reconsider(EnemyController& bot, const engine::Transform& target) {
        return TargetDone(bot, target);
    }
    // Seconds between two such looks.
    virtual float RecheckSeconds() const { return 0.5f; }
    // A new life in a level: nothing remembered from the last one.
    virtual void Released() {}
};

}  // namespace game
