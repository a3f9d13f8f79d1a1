#pragma once

#include "engine/scene/Scene.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundsStorage.h"

namespace game {

// The sound manager with its pool of sources under one parent object.
SoundManager& BuildAudio(engine::Scene& scene, const SoundsStorage& sounds);

}  // namespace game
