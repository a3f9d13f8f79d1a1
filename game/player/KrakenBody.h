#pragma once

#include "engine/tween/TweenManager.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class KrakenData;
class PlayerParams;

// The body every kraken has, the player's and each bot's: a visible body and an eating trigger
// that grow with the level, and a shield. Plain data on the kraken's controller, not a component:
// it has nothing to do per frame.
struct KrakenBody {
    engine::Transform* body = nullptr;
    engine::Transform* triggerContainer = nullptr;
    engine::GameObject* shield = nullptr;

    // Kills the size tweens running on body and trigger, then tweens both to the sizes of the
    // level: the body in 0.2 s (Flash) followed by a 1 s fading shake of strength level × 0.4,
    // ending exactly on its size; the trigger in 0.2 s.
    void Resize(engine::TweenManager& tweens, const PlayerParams& params, int level) const;
    // The sizes of the level at once, stopping any resize still running (a new level's lobby).
    void SetSize(engine::TweenManager& tweens, const PlayerParams& params, int level) const;
    // The record's shield flag and the visual together.
    void EnableShield(KrakenData* data, bool enable) const;
};

// The speed booster of any kraken: `scalar` ramps to force in 0.4 s (the ramp is stored in
// `ramp`, killing an earlier one), holds there for `hold` seconds, then drops to 1 at once. Both
// tweens are targeted at `scalar`, so Kill(&scalar) stops the whole boost.
void StartSpeedBoost(engine::TweenManager& tweens, float& scalar, engine::Tween& ramp, float force,
                     float hold);

}  // namespace game
