#pragma once

#include <string>

#include <glm/glm.hpp>

#include "app/ui/Icons.h"

struct ImDrawList;

namespace app {

// What a kraken in one skin looks like from the front: its body colours and pattern (from the
// texture it wears at level 1) and what its skin object adds on top.
struct KrakenPortrait {
    enum class Pattern { Plain, Spots, Stripes, Rings, Scales, Gradient };
    enum class Accessory { None, Glasses, Spikes, Horns, Armor, Crest, Hat };

    glm::vec3 body{0.3f, 0.7f, 0.85f};
    glm::vec3 accent{0.1f, 0.2f, 0.45f};
    Pattern pattern = Pattern::Spots;
    Accessory accessory = Accessory::None;
    glm::vec3 accessoryColor{1.0f};

    // By the words of content: a texture pattern ("spots", ...) and a skin object's mesh id
    // ("kraken_skin_spikes", ...).
    static Pattern PatternNamed(const std::string& name);
    static Accessory AccessoryOfMesh(const std::string& mesh);
};

// Draws the portrait into the frame (a square fits best), every colour times tint.
void DrawKrakenPortrait(ImDrawList& list, const IconFrame& frame, const KrakenPortrait& look,
                        glm::vec4 tint);

}  // namespace app
