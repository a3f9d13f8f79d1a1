#pragma once

namespace engine {
class Transform;
}

namespace game {

class IEnemy;

// The bots of the level as the contact handlers see them: below the roster that places them, so
// a mouth, a boss or a booster finds the bot it touched without knowing the roster.
class IEnemyRoster {
public:
    virtual ~IEnemyRoster() = default;

    // The bot placed in this level under that body, or null (a prop, the player, a bot in the
    // pool).
    virtual IEnemy* GetEnemyController(const engine::Transform& enemyBodyTransform) const = 0;
    // A bot leaving the level (back to the pool) is no longer found by its body.
    virtual void Forget(IEnemy& enemy) = 0;
};

}  // namespace game
