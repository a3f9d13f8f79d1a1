#pragma once

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

// The six body renderers of a kraken, named for the levels whose body they draw.
struct MeshKraken {
    engine::SkinnedMeshRenderer* Octopus = nullptr;
    engine::SkinnedMeshRenderer* LevelUp_4_5_6 = nullptr;
    engine::SkinnedMeshRenderer* LevelUp_7 = nullptr;
    engine::SkinnedMeshRenderer* LevelUp_8 = nullptr;
    engine::SkinnedMeshRenderer* LevelUp_9 = nullptr;
    engine::SkinnedMeshRenderer* LevelUp_10 = nullptr;
};

}  // namespace game
