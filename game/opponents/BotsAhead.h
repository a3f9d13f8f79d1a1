#pragma once

#include <cstddef>
#include <vector>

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
class BotsAhead {
public:
    struct Move {
        const engine::Transform* target = nullptr;
        glm::vec3 here{0.0f};
        glm::vec3 there{0.0f};
        float step = 0;
        glm::vec3 aim{0.0f};
        glm::vec3 next{0.0f};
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

    // How many bots a worker takes at once: enough arithmetic to be worth a hand-off.
    static constexpr size_t kChunk = 64;
    // Fewer bots than this move as they did, without a pass ahead.
    static constexpr size_t kMinBots = 2 * kChunk;

private:
    std::vector<Move> moves_;
    long frame_ = -1;
};

}  // namespace game
