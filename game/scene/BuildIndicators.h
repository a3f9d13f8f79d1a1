#pragma once

#include "engine/scene/Scene.h"
#include "game/content/InterfaceContent.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ArrowObjectPool;
class BoxObjectPool;
class DependencyContainer;
class OffScreenIndicator;

struct IndicatorObjects {
    OffScreenIndicator* offScreenIndicator = nullptr;
    ArrowObjectPool* arrowPool = nullptr;
    BoxObjectPool* boxPool = nullptr;
};

// The screen-edge indicator on the canvas with its two marker pools. Built where it should draw:
// over the sea, under the HUD built after it (the strip with the timer, the joystick).
IndicatorObjects BuildIndicators(engine::Scene& scene, engine::GameObject& canvas,
                                 const InterfaceContent& layout,
                                 DependencyContainer* dependencyContainer);

}  // namespace game
