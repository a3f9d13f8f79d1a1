#pragma once

#include "engine/scene/Scene.h"

namespace game {

class DependencyContainer;
class KrakensController;

// The kraken registry and the crown it hands to the leader.
KrakensController& BuildLeaderboard(engine::Scene& scene, DependencyContainer& shared);

}  // namespace game
