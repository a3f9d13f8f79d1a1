/*
 * Holds the table of mesh kind ids and tells whether a mesh name contains one of them. The name is
 * put in lower case before the search but the table is not, so a new entry must be written in
 * lower case or it can never match.
 */
#include "game/content/MeshIds.h"

#include <cctype>
#include <string>

namespace game {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Its string views point at literals, which last as long.
const std::vector<std::string_view>& MeshKindIds() {
    // clang-format off
    static const std::vector<std::string_view> ids = {
        // Krakens, their bodies by level and their skin objects.
        "kraken", "octopus", "kraken_level_4_5_6", "kraken_level_7", "kraken_level_8",
        "kraken_level_9", "kraken_level_10", "levelup_4_5_6", "levelup_7", "levelup_8",
        "levelup_9", "levelup_10", "tentacle", "skin_horns", "skin_crest", "skin_hat",
        "skin_glasses", "skin_armor", "skin_spikes", "skin_default", "skin_level_01",
        "skin_level_02", "skin_level_03",
        // Props.
        "shell", "scallop", "spiral_shell", "snail", "coral", "rock", "stone", "barrel", "anchor",
        "chest", "treasure", "crate", "box", "boat", "ship", "yacht", "tanker", "submarine", "fish",
        "crab", "urchin", "starfish", "seaweed", "kelp", "plant", "bottle", "amphora", "vase",
        "cannon", "statue", "mine", "pipe", "buoy", "lighthouse", "car", "pillar", "column",
        "skull", "wheel", "lamp", "lantern",
        // The world.
        "sea_floor", "floor", "ground", "sea_surface", "water_surface", "surface", "water_column",
        "light_shaft", "island", "palm", "cloud",
        // Game objects: crown, shield, coin, arrow, bosses, boosters.
        "crown", "shield_bubble", "shield", "bubble", "coin", "arrow", "jellyfish", "jelly_fish",
        "zombie_killer", "zombiekiller", "zombie", "booster_speed", "speed", "booster_health",
        "health", "booster_shield", "kraken_mouth",
        // Plain shapes.
        "cube", "sphere", "cylinder", "capsule", "quad", "plane",
    };
    // clang-format on
    return ids;
}

bool IsKnownMeshId(std::string_view mixedCase) {
    std::string id(mixedCase);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : id)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // One hit anywhere in the name is enough, so the order of the table does not matter here.
    // Short kinds match widely: "scarf" passes because it holds "car". An empty name matches
    // nothing.
    for (std::string_view kind : MeshKindIds()) {
        if (id.find(kind) != std::string::npos) return true;
    }
    return false;
}

}  // namespace game
