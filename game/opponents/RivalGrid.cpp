/*
 * Sorts props and living krakens into one grid per layer by their x and z, so a look searches only
 * its own layer. Refresh has to run before the looks of a frame. It rebuilds the prop grids when
 * the level changes or was marked dirty, and the kraken grids once per frame number. Both go
 * through the scratch list points_, whose order must match the list the grid's indices point into.
 */
#include "game/opponents/RivalGrid.h"

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/DependencyContainer.h"
#include "game/core/KrakenData.h"
#include "game/core/LevelController.h"
#include "game/opponents/EnemiesController.h"
#include "game/player/IEnemy.h"
#include "game/player/PlayerController.h"
#include "game/world/PropsObject.h"

namespace game {

namespace {

// About what a small kraken sees across: a look touches a few cells a side.
constexpr float kCell = 8.0f;

glm::vec2 Floor(const engine::Transform& t) {
    const glm::vec3 p = t.position();
    return glm::vec2(p.x, p.z);
}

}  // namespace

// Fits the grid's box to points_: (2, 5) and (10, 1) give corners (2, 1) and (10, 5). The first
// point replaces the zero start, or the origin would always stretch the box. The small margin
// gives a single point's box some width.
void RivalGrid::Bin(NearGrid& grid) {
    glm::vec2 lo(0.0f), hi(0.0f);
    for (size_t i = 0; i < points_.size(); ++i) {
        lo = i == 0 ? points_[i] : glm::min(lo, points_[i]);
        hi = i == 0 ? points_[i] : glm::max(hi, points_[i]);
    }
    grid.Build(lo, hi + glm::vec2(1e-3f), kCell, points_);
}

void RivalGrid::Refresh(EnemiesController& roster, LevelController* level, long frame) {
    // Without a level the old bins and the dirty mark both stay, so the rebuild waits for the next
    // level given.
    if (level && (propsDirty_ || level != level_)) {
        propsDirty_ = false;
        level_ = level;
        for (int l = 0; l < 2; ++l) {
            std::vector<PropsObject*>& props = props_[static_cast<size_t>(l)];
            props.clear();
            points_.clear();
            for (PropsObject* p : level->PropsObjects()) {
                // A skipped prop enters neither list, which keeps index i the same prop in both.
                if (Index(p->LevelStage) != l || !p->PropTransform()) continue;
                props.push_back(p);
                points_.push_back(Floor(*p->PropTransform()));
            }
            Bin(propGrid_[static_cast<size_t>(l)]);
            propHomes_[static_cast<size_t>(l)] = points_;
        }
    }
    // Later looks in a frame reuse the first one's krakens. The props are checked above this, so a
    // dirty mark still counts within the same frame.
    if (frame == frame_) return;
    frame_ = frame;
    for (auto& k : krakens_)
        k.clear();
    PlayerController* player = roster.dependencyContainerSO->PlayerController;
    if (player && !player->IsDestructed()) {
        KrakenData& d = player->KrakenData();
        const int l = Index(d.LevelStage);
        const float size =
            player->playerBodyContainer ? player->playerBodyContainer->lossyScale().y : 1.0f;
        if (l >= 0 && d.IsAlive)
            krakens_[static_cast<size_t>(l)].push_back({&d, &player->transform(), size});
    }
    // The pool only grows, and a bot keeps its record and body for good.
    if (entrants_.size() > roster.enemies.size()) entrants_.clear();
    // Only newcomers are read: with 5 entrants held and 7 in the roster, just 5 and 6 are added.
    for (size_t i = entrants_.size(); i < roster.enemies.size(); ++i) {
        IEnemy* e = roster.enemies[i];
        entrants_.push_back({&e->KrakenData(), &e->GetEnemyBodyTransform()});
    }
    // Each bot is fetched from memory a few bots ahead of its turn: the bots lie all over the
    // heap, and waiting for each in turn was most of this walk.
    constexpr size_t kAhead = 8;
    const size_t count = entrants_.size();
    for (size_t i = 0; i < count; ++i) {
        // Keeps the look ahead inside the list: of 10 bots, only the turns of 0 and 1 fetch early,
        // for 8 and 9.
        if (i + kAhead < count) {
            const Entrant& later = entrants_[i + kAhead];
            __builtin_prefetch(&later.data->IsAlive);
            __builtin_prefetch(&later.data->LevelStage);
            const char* body = reinterpret_cast<const char*>(later.body);
            for (size_t at = 0; at < sizeof(engine::Transform); at += 64)
                __builtin_prefetch(body + at);
        }
        KrakenData& d = *entrants_[i].data;
        const int l = Index(d.LevelStage);
        engine::Transform& body = *entrants_[i].body;
        if (l < 0 || !d.IsAlive || !body.gameObject().activeInHierarchy()) continue;
        krakens_[static_cast<size_t>(l)].push_back({&d, &body, body.lossyScale().y});
    }
    for (int l = 0; l < 2; ++l) {
        points_.clear();
        for (const Kraken& k : krakens_[static_cast<size_t>(l)])
            points_.push_back(Floor(*k.at));
        Bin(krakenGrid_[static_cast<size_t>(l)]);
    }
}

}  // namespace game
