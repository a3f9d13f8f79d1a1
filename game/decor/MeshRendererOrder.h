#pragma once

#include "engine/scene/Component.h"

namespace game {

// Fixes the draw order of its object's renderer among transparent things.
class MeshRendererOrder : public engine::Component {
public:
    int Order = 0;

    void OnEnable() override;
    // After the value is changed while the object is live.
    void OnValidate();
};

}  // namespace game
