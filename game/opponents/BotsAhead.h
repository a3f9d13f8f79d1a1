#pragma once

#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace game {

class EnemyController;

// A frame's bot moves worked out ahead on the worker pool. The poses are read on the caller
// when the first bot comes to move (a read may refresh a cached pose, so none is read on a
// worker); the workers only do arithmetic on those values, each into its own bot's slot. A bot
// uses its slot only if what it reads when its turn comes is what was read ahead (a hunter's
// prey may have moved in between), and otherwise works its move out as before: a frame is the
// same with any number of threads, and the same as with none.
//
// The body's turn towards the aim is worked out ahead too, from where the move puts the bot: its
// rotator sits at the bot's origin, so it turns from there unless the wall stops the bot. A bot
// uses the turn only if the rotator turns from that very point.
class BotsAhead {
public:
    struct Move {
        const engine::Transform* target = nullptr;
        glm::vec3 here{0.0f};
        glm::vec3 there{0.0f};
        float step = 0;
        glm::vec3 aim{0.0f};
        glm::vec3 next{0.0f};
        // The rotator's turn to face the aim from `next`, where it is one (LookAt's rule).
        glm::quat look{1.0f, 0.0f, 0.0f, 0.0f};
        bool looks = false;
        bool ready = false;
    };

    // Works this frame out for the bots, on the first call of the frame.
    void Prepare(const std::vector<EnemyController*>& bots, long frame);

    // The bot's move worked out ahead, or null.
    const Move* MoveOf(size_t bot) const {
        return bot < moves_.size() && moves_[bot].ready ? &moves_[bot] : nullptr;
    }

    // A step of at most maxStep from `from` towards `to`.
    static glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep);
    // The world rotation LookAt gives a transform at `from` facing `to`; false where LookAt
    // leaves the rotation as it is.
    static bool LookFrom(glm::vec3 from, glm::vec3 to, glm::quat& look);

    // How many bots a worker takes at once: enough arithmetic to be worth a hand-off.
    static constexpr size_t kChunk = 64;
    // Fewer bots than this move as they did, without a pass ahead.
    static constexpr size_t kMinBots = 2 * kChunk;

private:
    std::vector<Move> moves_;
    long frame_ = -1;
};

}  // namespace game
