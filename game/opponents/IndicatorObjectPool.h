#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace game {

class Indicator;

// Markers made from one template under the pool's own object. A marker is free while its object
// is switched off; the pool hands out the first free one, makes one more only when willGrow
// allows, and never shrinks.
class IndicatorObjectPool : public engine::Component {
public:
    // Builds one marker: an object holding an Indicator.
    engine::Scene::Template pooledObject;
    int pooledAmount = 0;
    bool willGrow = true;
    std::vector<Indicator*> pooledObjects;

    // A free marker, switched off still, or null when all are busy and the pool may not grow.
    Indicator* GetPooledObject();
    void DeactivateAllPooledObjects();

    void Start() override;

private:
    Indicator* Make();
    // The markers made up front; asked for early, the pool makes them at once.
    void Fill();
    bool filled_ = false;
};

}  // namespace game
