/*
 * Computes a frame's bot moves in two passes: a serial one copies poses and step lengths into
 * slots, then a parallel one derives aim, next position and facing from those copies.
 */
#include "game/opponents/BotsAhead.h"

#include <glm/glm.hpp>

#include "engine/core/WorkerPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/opponents/EnemyController.h"

namespace game {

glm::vec3 BotsAhead::MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    // Returning the target itself avoids overshooting and dividing by a near-zero length. With
    // maxStep 2, going from x 0 to 10 gives 2, and from 9 gives 10.
    if (length <= maxStep || length < 1e-6f) return to;
    return from + d / length * maxStep;
}

bool BotsAhead::LookFrom(glm::vec3 from, glm::vec3 to, glm::quat& look) {
    const glm::vec3 dir = to - from;
    if (glm::dot(dir, dir) < 1e-12f) return false;
    look = engine::Transform::LookRotation(dir);
    return true;
}

void BotsAhead::Prepare(const std::vector<EnemyController*>& bots, long frame) {
    // The initial frame_ of -1 lets frame 0 through.
    if (frame == frame_) return;
    frame_ = frame;
    moves_.resize(bots.size());
    // Read on this thread, in the bots' order (a bot out of play moves no more: its slot goes
    // unused).
    for (size_t i = 0; i < bots.size(); ++i) {
        Move& m = moves_[i];
        EnemyController* bot = bots[i];
        m.ready = bot && bot->Swimming();
        if (!m.ready) continue;
        m.target = bot->enemyTarget;
        m.here = bot->enemyTransform->position();
        m.there = bot->enemyTarget->position();
        m.step = bot->StepLength();
    }
    // Each index writes only its own slot, so chunks need no lock.
    engine::Workers().For(bots.size(), kChunk, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            Move& m = moves_[i];
            if (!m.ready) continue;
            m.aim = bots[i]->Brain()->Aim(m.here, m.there);
            m.next = MoveTowards(m.here, m.aim, m.step);
            m.looks = LookFrom(m.next, m.aim, m.look);
        }
    });
}

}  // namespace game
