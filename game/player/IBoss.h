#pragma once

#include <string_view>

#include <glm/vec3.hpp>

namespace game {

// A boss as the player's mouth sees it: what it is worth and how it goes when eaten. The boss
// itself, which pushes krakens, sits above the rules.
class IBoss {
public:
    virtual ~IBoss() = default;

    virtual int BossLevel() const = 0;
    // The name its label shows; empty for a boss with no data.
    virtual std::string_view ShownName() const = 0;
    // Eaten: it shrinks away towards `target`.
    virtual void Destruct(glm::vec3 target) = 0;
};

}  // namespace game
