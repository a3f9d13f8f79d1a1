#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "game/core/Enums.h"
#include "game/opponents/NearGrid.h"

namespace engine {
class Transform;
}

namespace game {

class EnemiesController;
class KrakenData;
class LevelController;
class PropsObject;

// Where the props and the krakens of each layer are, for the rivals' eyes: the props binned once
// a level, the krakens again on the first look of each frame. A look then costs what lies near
// it, whatever the arena's size and whatever the contact grid's cells.
class RivalGrid {
public:
    struct Kraken {
        KrakenData* data = nullptr;
        engine::Transform* at = nullptr;
        float size = 0;
    };

    // The props of the level are binned anew on the next look.
    void PropsMoved() { propsDirty_ = true; }
    // Brings the bins up to this frame.
    void Refresh(EnemiesController& roster, LevelController* level, long frame);

    template <typename F>
    void PropsNear(LevelStage layer, glm::vec2 at, float r, F&& f) const {
        const int l = Index(layer);
        if (l < 0) return;
        const std::vector<PropsObject*>& props = props_[static_cast<size_t>(l)];
        const std::vector<glm::vec2>& homes = propHomes_[static_cast<size_t>(l)];
        propGrid_[static_cast<size_t>(l)].ForEachNear(at, r, [&](int i) {
            f(*props[static_cast<size_t>(i)], homes[static_cast<size_t>(i)]);
        });
    }
    template <typename F>
    void KrakensNear(LevelStage layer, glm::vec2 at, float r, F&& f) const {
        const int l = Index(layer);
        if (l < 0) return;
        const std::vector<Kraken>& krakens = krakens_[static_cast<size_t>(l)];
        krakenGrid_[static_cast<size_t>(l)].ForEachNear(
            at, r, [&](int i) { f(krakens[static_cast<size_t>(i)]); });
    }

private:
    static int Index(LevelStage layer) {
        return layer == LevelStage::Down ? 0 : layer == LevelStage::Up ? 1 : -1;
    }
    void Bin(NearGrid& grid);

    std::array<NearGrid, 2> propGrid_;
    std::array<std::vector<PropsObject*>, 2> props_;
    // Where each prop stands when in play (a prop moves only while it is eaten).
    std::array<std::vector<glm::vec2>, 2> propHomes_;
    std::array<NearGrid, 2> krakenGrid_;
    std::array<std::vector<Kraken>, 2> krakens_;
    // The roster's bots in its order: their records and bodies.
    struct Entrant {
        KrakenData* data = nullptr;
        engine::Transform* body = nullptr;
    };
    std::vector<Entrant> entrants_;
    const LevelController* level_ = nullptr;
    bool propsDirty_ = true;
    long frame_ = -1;
    std::vector<glm::vec2> points_;
};

}  // namespace game
